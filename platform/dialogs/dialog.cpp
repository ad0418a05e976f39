#include "platform/dialogs/dialog.h"

#include "platform/dialogs/updown.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

namespace platform::dialogs {
namespace {

// A list box or list control with no row selected answers Home, End and the arrow keys as the
// platform's do: Home, the arrow keys and Page Up select the first row, End the last, as a
// click selects it. Qt keeps a current row without selecting it (the first, once the list has
// the focus), and a key that lands on the current row selects nothing.
class SelectsByKeys : public QObject {
public:
    explicit SelectsByKeys(QAbstractItemView *view) : QObject(view), view_(view) { view->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != view_ || event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || view_->selectionModel()->hasSelection())
            return false;
        const int rows = view_->model()->rowCount(view_->rootIndex());
        if (rows == 0) return false;
        int row;
        switch (key->key()) {
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp: row = 0; break;
        case Qt::Key_End: row = rows - 1; break;
        default: return false;
        }
        // In single selection the current row becomes the selected one.
        view_->setCurrentIndex(view_->model()->index(row, 0, view_->rootIndex()));
        return true;
    }

private:
    QAbstractItemView *view_;
};

// Rows as tall as the glyphs of the list's font, with a pixel of space above and below. The
// Chinese faces that stand in for the platform's fill their whole cell and reach below it:
// in rows of the bare font height the glyphs of one row touch the next.
class SpacedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const int glyphs = std::max(metrics.height(), metrics.boundingRect(QStringLiteral("国Ag")).height());
        size.setHeight(std::max(size.height(), glyphs + 2));
        return size;
    }
};

// The platform's list box and list control: rows spaced for their glyphs, and selection by
// the keys.
void asPlatformList(QAbstractItemView *view) {
    view->setItemDelegate(new SpacedRows(view));
    new SelectsByKeys(view);
}

}  // namespace

Dialog::Dialog(const DialogTemplate &tpl, QWidget *parent) : QDialog(parent) {
    setObjectName(QString::number(tpl.id));
    setWindowTitle(tpl.caption);
    // Caption, system menu and a fixed frame; no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QFont font = windowsFont(tpl.fontFace, tpl.pointSize);
    setFont(font);
    units_ = baseUnitsOf(font);
    setFixedSize(mapDialogSize(units_, tpl.cx, tpl.cy));

    QWidget *previous = nullptr;
    QButtonGroup *group = nullptr;
    QPushButton *defaultButton = nullptr;
    for (const ControlTemplate &c : tpl.controls) {
        QWidget *w = createControl(c, previous, group);
        w->setGeometry(mapDialogRect(units_, c.x, c.y, c.cx, c.cy));
        // A combo takes only its position and width from the template; the closed box gets its
        // natural height.
        if (c.kind == ControlKind::Combo) w->resize(w->width(), w->sizeHint().height());
        if (c.style & Disabled) w->setEnabled(false);
        // ClickFocus takes the control out of the Tab order but still lets the mouse focus it.
        // Controls that never take the focus are left alone, since this would make them clickable
        // into focus.
        if (c.style & NoTabStop && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        // Registered before the bindings below, because onClicked finds its button through items_.
        // If an id occurs twice, the later control replaces the earlier one in the lookup.
        if (c.id != IDC_STATIC) {
            w->setObjectName(QString::number(c.id));
            items_.insert(c.id, w);
        }
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            button->setAutoDefault(true);
            if (c.style & DefaultButton) defaultButton = button;
            // The lambda calls the virtual method at click time, so a derived override runs even
            // though the binding is made in the base constructor.
            if (c.id == IDOK) onClicked(IDOK, [this] { OnOK(); });
            if (c.id == IDCANCEL) onClicked(IDCANCEL, [this] { OnCancel(); });
        }
        controls_.push_back(w);
        previous = w;
    }
    // Of several buttons marked default the dialog manager keeps the last one.
    if (defaultButton) defaultButton->setDefault(true);
}

QWidget *Dialog::createControl(const ControlTemplate &c, QWidget *&previous, QButtonGroup *&group) {
    if (c.kind != ControlKind::Radio) group = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(c.text, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(c.style & ReadOnly);
        return edit;
    }
    case ControlKind::Button: return new QPushButton(c.text, this);
    case ControlKind::GroupBox: return new QGroupBox(c.text, this);
    case ControlKind::Radio: {
        auto *radio = new QRadioButton(c.text, this);
        radio->setAutoExclusive(false);
        if (!group || (c.style & GroupStart)) {
            group = new QButtonGroup(this);
            radioGroups_.insert(c.id, group);
        }
        group->addButton(radio);
        return radio;
    }
    case ControlKind::Combo: {
        auto *combo = new QComboBox(this);
        combo->addItems(c.entries);
        return combo;
    }
    case ControlKind::UpDown: {
        auto *upDown = new UpDown(this);
        if (c.style & AutoBuddy) upDown->setBuddy(previous, c.style & ArrowKeys);
        return upDown;
    }
    case ControlKind::ListBox: {
        auto *list = new QListWidget(this);
        asPlatformList(list);
        return list;
    }
    case ControlKind::ListView: {
        auto *list = new QTreeWidget(this);
        list->setRootIsDecorated(false);
        list->header()->setSectionsClickable(false);
        asPlatformList(list);
        return list;
    }
    case ControlKind::Frame: {
        auto *frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    }
    return new QWidget(this);
}

int Dialog::DoModal() {
    ended_ = false;
    if (OnInitDialog()) focusFirstTabStop();
    // OnInitDialog may have called EndDialog; exec would show the dialog regardless, so the result
    // stored by done is returned here. Any value other than IDOK comes back as IDCANCEL.
    if (ended_) return result() == IDOK ? IDOK : IDCANCEL;
    // As the modal loop ends the window that was active takes the activation back: the window
    // system need not hand it to the dialog's owner, and a dialog may have none.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = exec();
    // The pointer is null if no window was active or if that window was destroyed during the loop.
    if (previous) previous->activateWindow();
    return result == IDOK ? IDOK : IDCANCEL;
}

void Dialog::CreateModeless() {
    if (OnInitDialog()) focusFirstTabStop();
    show();
}

// Takes the first enabled control in template order whose policy includes the Tab bit; the
// ClickFocus given for NoTabStop lacks it. If none qualifies, the focus is left as it is.
void Dialog::focusFirstTabStop() {
    for (QWidget *w : controls_) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Dialog::EndDialog(int result) {
    ended_ = true;
    done(result);
}

// Works before the dialog is shown because its size is fixed in the constructor. For a 1920x1040
// work area at the origin the centre is (959, 519), so a 400x300 dialog moves to (759, 369).
void Dialog::CenterWindow() {
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    // Both counters stay raised for the whole exchange: the first keeps lost-focus handlers quiet
    // if focus moves meanwhile, the second keeps onChange handlers from reacting to text the
    // exchange writes. They are counters so that nested calls work.
    ++handlerDepth_;
    ++exchangeDepth_;
    DoDataExchange(dx);
    --exchangeDepth_;
    --handlerDepth_;
    return !dx.failed();
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    // A field that does not read leaves the dialog open.
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

// QDialog calls this for Esc and the close box. The base version is not called, so an OnCancel
// override that skips EndDialog keeps the dialog open.
void Dialog::reject() {
    runHandler([this] { OnCancel(); });
}

void Dialog::runHandler(const std::function<void()> &handler) {
    ++handlerDepth_;
    handler();
    --handlerDepth_;
}

void Dialog::onClicked(int id, std::function<void()> handler) {
    auto *button = item<QAbstractButton>(id);
    Q_ASSERT_X(button, "Dialog::onClicked", "no button with this id");
    // Each call adds a connection, so a second handler for IDOK or IDCANCEL runs after the one
    // bound in the constructor and does not replace it.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { runHandler(handler); });
}

void Dialog::onKillFocus(int id, std::function<void()> handler) {
    QWidget *w = GetDlgItem(id);
    Q_ASSERT_X(w, "Dialog::onKillFocus", "no control with this id");
    // Unlike the signal bindings, a second call for the same control replaces its handler.
    killFocus_.insert(w, std::move(handler));
    w->installEventFilter(this);
}

void Dialog::onSelChange(int id, std::function<void()> handler) {
    auto *combo = item<QComboBox>(id);
    Q_ASSERT_X(combo, "Dialog::onSelChange", "no combo with this id");
    // Qt emits activated only for a user's choice, also when the current entry is chosen again;
    // setCurrentIndex does not trigger it.
    connect(combo, &QComboBox::activated, this, [this, handler] { runHandler(handler); });
}

void Dialog::onChange(int id, std::function<void()> handler) {
    auto *edit = item<QLineEdit>(id);
    Q_ASSERT_X(edit, "Dialog::onChange", "no edit with this id");
    connect(edit, &QLineEdit::textChanged, this, [this, handler] {
        // Only the exchange counter is tested, so text set by another handler still triggers this
        // one.
        if (exchangeDepth_ == 0) runHandler(handler);
    });
}

void Dialog::onDeltaPos(int id, std::function<void(int)> handler) {
    auto *upDown = item<UpDown>(id);
    Q_ASSERT_X(upDown, "Dialog::onDeltaPos", "no up-down control with this id");
    connect(upDown, &UpDown::deltaPos, this, [this, handler](int delta) { runHandler([&] { handler(delta); }); });
}

bool Dialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const auto it = killFocus_.constFind(static_cast<QWidget *>(watched));
        // Focus that leaves for another window, a message box or a drop-down list is not
        // a move between the dialog's controls.
        const bool withinDialog = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (it != killFocus_.constEnd() && withinDialog && handlerDepth_ == 0 && isVisible()) {
            // The control finishes losing the focus first (an edit drops its selection
            // then), so the handler may give it back with the text selected.
            watched->event(event);
            // Copied out of the table so that the function stays alive if the handler rebinds the
            // control. The event was delivered by hand above, hence the return of true: a second
            // delivery would repeat the focus loss after the handler.
            const auto handler = it.value();
            runHandler(handler);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace platform::dialogs
