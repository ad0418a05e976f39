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
#include <vector>

namespace platform {

void installFontSubstitutions() {
    const QString fill = QStringLiteral("WenQuanYi Micro Hei");
    const QString sung = QStringLiteral("AR PL SungtiL GB");
    const QString kai = QStringLiteral("AR PL KaitiM GB");
    // Qt tries substitutes in list order, so the face of matching style comes first and the fill
    // face last. Names already listed are not added twice.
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

QFont::StyleStrategy withoutFallback(QFont::StyleStrategy strategy) {
    return QFont::StyleStrategy(strategy | QFont::NoFontMerging);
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

// What a text needs beyond the Latin and common scripts: nothing, only scripts Qt shapes without
// a face's tables, or another script.
enum class Beyond { Nothing, SimpleScripts, OtherScripts };

Beyond beyondLatin(const QList<uint> &chars, bool *han) {
    Beyond beyond = Beyond::Nothing;
    for (const uint c : chars) {
        const QChar::Script script = QChar::script(c);
        if (script <= QChar::Script_Latin) continue;
        if (!isSimpleScript(script)) return Beyond::OtherScripts;
        beyond = Beyond::SimpleScripts;
        *han = *han || script == QChar::Script_Han;
    }
    return beyond;
}

// Whether `font` without fallback shows `text` with the same glyphs as with fallback. The text
// is looked at before the font is set up, so that a text it cannot show costs no set-up.
bool ownFaceShows(const QFont &font, const QString &text) {
    const QList<uint> chars = text.toUcs4();
    bool han = false;
    if (beyondLatin(chars, &han) == Beyond::OtherScripts) return false;
    if (han) {
        const QList<QFontDatabase::WritingSystem> systems = writingSystemsOf(font);
        if (!systems.contains(QFontDatabase::SimplifiedChinese) && !systems.contains(QFontDatabase::TraditionalChinese) &&
            !systems.contains(QFontDatabase::Japanese))
            return false;
    }
    QFont own = font;
    own.setStyleStrategy(withoutFallback(font.styleStrategy()));
    // Set up for the common script first, as the font with fallback is matched: the same face,
    // which then serves every script.
    QFontInfo(own).family();
    const QFontMetrics metrics(own);
    return std::all_of(chars.begin(), chars.end(), [&](uint c) { return metrics.inFontUcs4(c); });
}

// Whether the font without fallback saves a set-up for `text`: a script beyond Latin, which the
// font with fallback sets up anew.
bool savesScripts(const QString &text) {
    bool han = false;
    return beyondLatin(text.toUcs4(), &han) == Beyond::SimpleScripts;
}

bool sameFont(QFont a, const QFont &b) {
    a.setStyleStrategy(b.styleStrategy());
    return a == b;
}

// Gives `w` its font with `strategy`. A widget that takes its font from its parent goes on
// taking everything else from it.
void setStrategy(QWidget *w, QFont::StyleStrategy strategy) {
    QFont f = w->testAttribute(Qt::WA_SetFont) ? w->font() : QFont();
    f.setStyleStrategy(strategy);
    w->setFont(f);
}

class CaptionFonts {
public:
    void window(QWidget *window) {
        scope(window);
        // A caption with a font of its own that no other widget uses with the fallback: the font
        // without fallback saves setting the font up at all, whatever scripts it shows.
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (const auto &[caption, texts] : unshared_) {
            const bool shared = std::any_of(all.begin(), all.end(), [&, w = caption](const QWidget *other) {
                return other != w && !(other->font().styleStrategy() & QFont::NoFontMerging) && sameFont(other->font(), w->font());
            });
            if (!shared && ownFaceShows(caption->font(), texts))
                setStrategy(caption, withoutFallback(caption->font().styleStrategy()));
        }
    }

private:
    // `root` and the widgets that take their font from it; the widgets among them with a font of
    // their own are scopes of their own.
    void scope(QWidget *root) {
        if (root->parentWidget() && !isCaption(root) && !isPanel(root)) return;
        QString texts = captionOf(root);
        std::vector<QWidget *> others, ownFonts;
        gather(root, texts, others, ownFonts);
        for (QWidget *w : ownFonts) scope(w);
        const QFont::StyleStrategy strategy = root->font().styleStrategy();
        if (strategy & QFont::NoFontMerging) return;
        if (!savesScripts(texts)) {
            if (root->parentWidget() && others.empty() && ownFonts.empty()) unshared_.push_back({root, texts});
            return;
        }
        if (!ownFaceShows(root->font(), texts)) return;
        // The others keep the fallback, whatever their parent's font becomes.
        for (QWidget *w : others) setStrategy(w, w->font().styleStrategy());
        for (QWidget *w : ownFonts) setStrategy(w, w->font().styleStrategy());
        setStrategy(root, withoutFallback(strategy));
    }

    void gather(QWidget *parent, QString &texts, std::vector<QWidget *> &others, std::vector<QWidget *> &ownFonts) {
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow()) continue;  // windows do not take their parent's font
            if (w->testAttribute(Qt::WA_SetFont)) {
                ownFonts.push_back(w);
            } else if (!isCaption(w) && !isPanel(w)) {
                others.push_back(w);
            } else {
                texts += captionOf(w);
                gather(w, texts, others, ownFonts);
            }
        }
    }

    std::vector<std::pair<QWidget *, QString>> unshared_;  // candidates, with the texts they show
};

}  // namespace

void useOwnFaceForCaptions(QWidget *window) {
    CaptionFonts().window(window);
}

void useOwnFaceForCaptions(QWidget *captions, const QString &texts) {
    const QFont::StyleStrategy strategy =
        QFont::StyleStrategy(captions->font().styleStrategy() & ~QFont::NoFontMerging);
    QFont withFallback = captions->font();
    withFallback.setStyleStrategy(strategy);
    setStrategy(captions, savesScripts(texts) && ownFaceShows(withFallback, texts) ? withoutFallback(strategy) : strategy);
}

}  // namespace platform
