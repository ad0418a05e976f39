#include "platform/forms/tabstrip.h"

#include "platform/fonts.h"

#include <QTabBar>

namespace platform::forms {

TabStrip::TabStrip(QWidget *parent) : QTabWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QTabWidget::currentChanged, this, &TabStrip::clicked);
}

void TabStrip::addKeyedTab(const QString &caption, const QString &key) {
    auto *page = new QWidget(this);
    page->setProperty("key", key);
    // Pages stay empty and let the mouse through to nothing: the form's controls lie above.
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    QString captions = caption;
    for (int i = 0; i < count(); ++i) captions += tabText(i);
    platform::useOwnFaceForCaptions(tabBar(), captions);
    const QSignalBlocker blocker(this);  // adding the first tab is no user choice
    addTab(page, caption);
}

QString TabStrip::selectedKey() const {
    const QWidget *page = currentWidget();
    return page ? page->property("key").toString() : QString();
}

}  // namespace platform::forms
