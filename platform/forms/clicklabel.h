#pragma once
// A label with a mouse pointer of its own that reacts to a click.
#include <QLabel>

namespace platform::forms {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

}  // namespace platform::forms
