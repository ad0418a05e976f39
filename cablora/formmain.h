#pragma once
#include <QMainWindow>

class QLabel;
class QPushButton;

namespace cablora {

class Session;

// The start window: opens the design windows and the About window, describes each system.
class FormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FormMain(Session &session, QWidget *parent = nullptr);

    void ShowSystemDescription(const QString &text);
    void ConfirmExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    QPushButton *button(const char *name, const QString &caption, int top);

    Session &session_;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *CmdExit;
};

}  // namespace cablora
