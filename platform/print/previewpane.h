#pragma once
// The print preview shown inside a frame, with the framework's preview bar: print, next and
// previous page, one or two pages, zoom in and out, close. The pages are counted as a print
// job counts them and drawn by the view's own printing calls, each page only while it is in
// sight, so that the first page of a long job shows at once.
#include "platform/print/printjob.h"

#include <QWidget>

class QPrinter;
class QPushButton;

namespace platform::print {

class PreviewPages;

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    // The view and the printer outlive the pane.
    PreviewPane(Printable &view, QPrinter &printer, QWidget *parent = nullptr);

    int pageCount() const;
    // The page shown at the top (in two-page mode the left one), from 1.
    int currentPage() const;
    // "第 1 页", or "第 1-2 页" with two pages shown: the status text of the preview.
    QString pageDescription() const;
    // Counts the pages of the job as it is now and draws them anew.
    void updatePreview();

signals:
    void printRequested();
    void closeRequested();
    void pageDescriptionChanged(const QString &text);

private:
    QPushButton *addButton(const char *name, const QString &text);
    void step(int pages);
    void zoom(int by);
    void updateControls();

    PreviewPages *pages_;
    QPushButton *next_, *prev_, *twoPages_, *zoomIn_, *zoomOut_;
};

}  // namespace platform::print
