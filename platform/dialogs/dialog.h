#pragma once
// A dialog of the framework, built from its template: every control at its place in dialog
// units of the template's font, named by its id (labels without id stay unnamed), in tab
// order; the message map is a set of handlers bound to control ids and notifications.
//
// Keys and commands: Enter presses the focused push button, else the default button; the
// buttons IDOK and IDCANCEL run OnOK and OnCancel; Esc and the close box send the cancel
// command. A field's lost-focus handler runs only when the focus moves to another control
// of the dialog, never while one of the dialog's handlers is still running (its message box
// or its focus moves come from inside it).
#include "platform/dialogs/dataexchange.h"
#include "platform/dialogs/dialogunits.h"
#include "platform/dialogs/dlgtemplate.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <vector>

class QButtonGroup;

namespace platform::dialogs {

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(const DialogTemplate &tpl, QWidget *parent = nullptr);

    // Runs OnInitDialog and the modal loop; the result given to EndDialog (IDCANCEL when
    // the loop ends otherwise). A dialog that OnInitDialog ends is never shown.
    int DoModal();
    // Runs OnInitDialog and shows the dialog without a modal loop.
    void CreateModeless();
    void EndDialog(int result);
    // Centres the dialog on the desktop's work area.
    void CenterWindow();

    QWidget *GetDlgItem(int id) const { return items_.value(id); }
    template <class T>
    T *item(int id) const { return qobject_cast<T *>(GetDlgItem(id)); }
    QButtonGroup *radioGroup(int firstId) const { return radioGroups_.value(firstId); }
    const BaseUnits &baseUnits() const { return units_; }

    // One data-exchange pass; false when a field did not read.
    bool UpdateData(bool saveAndValidate = true);

protected:
    // Base: shows the members; true puts the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange &) {}
    // Base: reads the fields and ends with IDOK when they all read.
    virtual void OnOK();
    // Base: ends with IDCANCEL.
    virtual void OnCancel();

    void onClicked(int id, std::function<void()> handler);
    void onKillFocus(int id, std::function<void()> handler);
    void onSelChange(int id, std::function<void()> handler);   // a combo's selection chosen by the user
    // An edit's text changed, by the user or by the program; not while the fields are
    // exchanged, when the framework holds the controls' notifications back.
    void onChange(int id, std::function<void()> handler);
    void onDeltaPos(int id, std::function<void(int delta)> handler);

    // Runs a handler of the message map; lost-focus handlers wait for the outermost one.
    void runHandler(const std::function<void()> &handler);

    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createControl(const ControlTemplate &c, QWidget *&previous, QButtonGroup *&group);
    void focusFirstTabStop();

    BaseUnits units_;
    std::vector<QWidget *> controls_;  // template order
    QHash<int, QWidget *> items_;
    QHash<int, QButtonGroup *> radioGroups_;
    QHash<QWidget *, std::function<void()>> killFocus_;
    int handlerDepth_ = 0;
    int exchangeDepth_ = 0;
    bool ended_ = false;
};

}  // namespace platform::dialogs
