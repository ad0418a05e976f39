#include "platform/fonts.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

void installFontSubstitutions() {
    const QString fill = QStringLiteral("WenQuanYi Micro Hei");
    const QString sung = QStringLiteral("AR PL SungtiL GB");
    const QString kai = QStringLiteral("AR PL KaitiM GB");
    QFont::insertSubstitutions(QStringLiteral("宋体"), {sung, fill});
    QFont::insertSubstitutions(QStringLiteral("仿宋_GB2312"), {sung, fill});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {kai, fill});
    QFont::insertSubstitutions(QStringLiteral("隶书"), {kai, fill});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans"), fill});
}

QFont windowsFont(const QString &family, int pointSize, bool bold) {
    QFont f(family, pointSize, bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Unhinted: the light hinting of the desktop runs FreeType's auto-hinter on every glyph of
    // every size, weight and script a window shows, some 40 us a glyph for the large Chinese
    // faces, for no visible gain at these sizes; glyph advances are the same either way.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// The text a caption widget shows, or a null string for a widget that is no caption.
QString captionOf(const QWidget *w) {
    if (const auto *label = qobject_cast<const QLabel *>(w)) return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(w)) return frame->title();
    if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
        QString all;
        for (int i = 0; i < tabs->count(); ++i) all += tabs->tabText(i);
        return all;
    }
    return {};
}

bool isCaption(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabBar *>(w);
}

// Panels that show no text of their own and hold captions.
bool isPanel(const QWidget *w) {
    return w->metaObject() == &QWidget::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject ||
           qobject_cast<const QTabWidget *>(w) || qobject_cast<const QStackedWidget *>(w);
}

// Scripts beyond Latin that Qt shapes without a face's OpenType tables. For these the font with
// fallback takes every glyph the face has from the face it matched for the common script,
// which is the face this font without fallback is set up with.
bool isSimpleScript(QChar::Script script) {
    return script == QChar::Script_Greek || script == QChar::Script_Cyrillic || script == QChar::Script_Han;
}

// The writing systems of the face a font request is matched to: the first installed of its
// family and the family's substitutes.
QList<QFontDatabase::WritingSystem> writingSystemsOf(const QFont &font) {
    QStringList names = {font.family()};
    names += QFont::substitutes(font.family());
    for (const QString &name : names) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(name);
        if (!systems.isEmpty()) return systems;
    }
    return {};
}

// The font without fallback when it shows `text` with the same glyphs as the font with fallback
// and saves setting the font up for a script beyond Latin; otherwise nothing. The text is looked
// at before the font is set up, so that a text it cannot help costs no set-up.
std::optional<QFont> ownFaceFont(const QFont &font, const QString &text) {
    if (font.styleStrategy() & QFont::NoFontMerging) return std::nullopt;
    const QList<uint> chars = text.toUcs4();
    bool beyondLatin = false, han = false;
    for (const uint c : chars) {
        const QChar::Script script = QChar::script(c);
        if (script <= QChar::Script_Latin) continue;
        if (!isSimpleScript(script)) return std::nullopt;
        beyondLatin = true;
        han = han || script == QChar::Script_Han;
    }
    if (!beyondLatin) return std::nullopt;
    if (han) {
        const QList<QFontDatabase::WritingSystem> systems = writingSystemsOf(font);
        if (!systems.contains(QFontDatabase::SimplifiedChinese) && !systems.contains(QFontDatabase::TraditionalChinese) &&
            !systems.contains(QFontDatabase::Japanese))
            return std::nullopt;
    }
    QFont own = font;
    own.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    // Set up for the common script first, as the font with fallback is matched: the same face,
    // which then serves every script.
    QFontInfo(own).family();
    const QFontMetrics metrics(own);
    for (const uint c : chars)
        if (!metrics.inFontUcs4(c)) return std::nullopt;
    return own;
}

// Keeps the widget's font as it is, whatever the font of its parent becomes.
void pinFont(QWidget *w) {
    if (w->font().resolveMask() & QFont::StyleStrategyResolved) return;
    QFont f = w->font();
    f.setStyleStrategy(f.styleStrategy());
    w->setFont(f);
}

class CaptionFonts {
public:
    explicit CaptionFonts(std::initializer_list<const QWidget *> changing) : changing_(changing) {}

    // `root` and the widgets that take their font from it; the widgets among them with a font of
    // their own are scopes of their own.
    void scope(QWidget *root) {
        if (isChanging(root) || (root->parentWidget() && !isCaption(root) && !isPanel(root))) return;
        QString texts = captionOf(root);
        std::vector<QWidget *> others, ownFonts;
        gather(root, texts, others, ownFonts);
        for (QWidget *w : ownFonts) scope(w);
        const auto own = ownFaceFont(root->font(), texts);
        if (!own) return;
        for (QWidget *w : others) pinFont(w);
        for (QWidget *w : ownFonts) pinFont(w);
        root->setFont(*own);
    }

private:
    bool isChanging(const QWidget *w) const {
        return std::find(changing_.begin(), changing_.end(), w) != changing_.end();
    }

    void gather(QWidget *parent, QString &texts, std::vector<QWidget *> &others, std::vector<QWidget *> &ownFonts) {
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow()) continue;  // windows do not take their parent's font
            if (w->testAttribute(Qt::WA_SetFont)) {
                ownFonts.push_back(w);
            } else if (isChanging(w) || (!isCaption(w) && !isPanel(w))) {
                others.push_back(w);
            } else {
                texts += captionOf(w);
                gather(w, texts, others, ownFonts);
            }
        }
    }

    std::initializer_list<const QWidget *> changing_;
};

}  // namespace

void useOwnFaceForCaptions(QWidget *window, std::initializer_list<const QWidget *> changing) {
    CaptionFonts(changing).scope(window);
}

}  // namespace platform
