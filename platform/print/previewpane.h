#pragma once
// The print preview shown inside a frame, with the framework's preview bar: print, next and
// previous page, one or two pages, zoom in and out, close. The pages are rendered on
// paintRequested, by the same printing loop as on paper.
#include <QWidget>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace platform::print {

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    PreviewPane(QPrinter *printer, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return preview_; }
    // "第 1 页", or "第 1-2 页" with two pages shown: the status text of the preview.
    QString pageDescription() const;

signals:
    void paintRequested(QPrinter *printer);
    void printRequested();
    void closeRequested();
    void pageDescriptionChanged(const QString &text);

private:
    QPushButton *addButton(const char *name, const QString &text);
    void step(int pages);
    void zoom(int by);
    void updateControls();

    QPrintPreviewWidget *preview_;
    QPushButton *next_, *prev_, *twoPages_, *zoomIn_, *zoomOut_;
    bool showTwo_ = false;
    int zoomLevel_ = 0;  // 0 the whole page, then two steps larger
};

}  // namespace platform::print
