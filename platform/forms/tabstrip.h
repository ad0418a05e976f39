#pragma once
// The common-controls tab strip: tabs with a caption and a key, drawn over a panel; the
// controls of each tab are the form's own, laid over the strip by the program. clicked()
// comes when the user selects a tab.
#include <QTabWidget>

namespace platform::forms {

class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    void addKeyedTab(const QString &caption, const QString &key);
    QString selectedKey() const;

signals:
    void clicked();
};

}  // namespace platform::forms
