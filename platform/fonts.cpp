#include "platform/fonts.h"

#include <QStringList>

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

}  // namespace platform
