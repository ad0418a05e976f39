/*
 * Drives live form widgets with synthetic keys, input-method text, focus changes and painting,
 * then checks their text, their signals and their pixels. The drawing tests paint the same widget
 * or scene twice over identical noise, changing one thing in between, and demand equal images, so
 * no stored reference pictures are needed. The signal tests attach their spies at a chosen moment,
 * since what is counted depends on whether filling or showing the widget comes before or after.
 * Results that hang on a particular installed font are skipped or left unchecked when it is
 * absent.
 */
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/forms/combobox.h"
#include "platform/forms/keypress.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/style.h"
#include "platform/forms/tabstrip.h"
#include "platform/testing/typing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace platform::forms;
using namespace platform::testing;

namespace {

// A picture of noise, so that any difference in blending shows.
QImage noise(QSize size, quint32 seed) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The fixed seed makes two calls with the same size and seed give the same picture, which the
    // image comparisons depend on.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Full alpha keeps random colours valid: in a premultiplied format no colour channel may
        // exceed the alpha.
        for (int x = 0; x < image.width(); ++x) line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

// Without DrawWindowBackground the noise stays visible wherever the widget paints nothing, so a
// pixel painted by one rendering and left alone by the other shows up as a difference.
QImage rendered(QWidget *w) {
    QImage image = noise(w->size(), 1);
    w->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Qt merges fonts unless told not to, hence the negation. This reads the strategy the widget's
// font asks for, not which faces its glyphs came from.
bool hasFallback(const QWidget *w) { return !(w->font().styleStrategy() & QFont::NoFontMerging); }

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(); }

    void keyPressDropsTypedCharactersOnly() {
        QLineEdit box;
        QString seen;
        // The handler gets the key by reference: setting it to 0 drops the character, leaving it
        // lets the edit go on. It records before it drops, so seen also holds rejected characters.
        onKeyPress(&box, [&](int &key) {
            seen += QChar(key);
            if (key == 'x' || key == 0x4E2D) key = 0;
        });
        box.show();
        typeText(&box, QStringLiteral("axb"));
        QCOMPARE(box.text(), QStringLiteral("ab"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("a"));
        // Backspace reaches the handler as character 8, unlike Delete below, which must not reach
        // it at all.
        QVERIFY(seen.contains(QChar(8)));

        // Delete edits and is no character, though X11 gives it the text DEL.
        box.setText(QStringLiteral("ab"));
        box.setCursorPosition(0);
        seen.clear();
        // Built by hand so that the event carries the text 127 on whatever platform the test runs.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(&box, &del);
        QCOMPARE(box.text(), QStringLiteral("b"));
        QVERIFY(seen.isEmpty());
        box.setText(QStringLiteral("a"));
        box.end(false);

        // One commit brings two characters and each is judged by itself: 中 (0x4E2D) is dropped and
        // 1 is kept, so "a" becomes "a1".
        commitText(&box, QStringLiteral("中1"));
        QCOMPARE(box.text(), QStringLiteral("a1"));

        // Pasting does not pass through the handler, so both x survive although a typed x is
        // dropped.
        paste(&box, QStringLiteral("xx"));
        QCOMPARE(box.text(), QStringLiteral("a1xx"));
    }

    void comboClickOnlyForListChoice() {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *combo = new ComboBox;
        combo->addItems({QStringLiteral("a1"), QStringLiteral("b2")});
        auto *other = new QLineEdit;
        layout->addWidget(combo);
        layout->addWidget(other);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Attached after the entries are added, so only what the user's actions cause is counted.
        QSignalSpy clicks(combo, &ComboBox::clicked);

        // The typed text equals an existing entry on purpose: even then neither Return nor losing
        // the focus may count as a choice.
        clearAndType(combo, QStringLiteral("b2"));
        QTest::keyClick(combo, Qt::Key_Return);
        other->setFocus();
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(combo->count(), 2);  // nothing typed goes into the list
        QCOMPARE(combo->currentText(), QStringLiteral("b2"));

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);  // an arrow key chooses the neighbouring entry
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("a1"));
    }

    void optionSelectedByFocus() {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *first = new OptionButton(QStringLiteral("one"));
        auto *second = new OptionButton(QStringLiteral("two"));
        layout->addWidget(first);
        layout->addWidget(second);
        // The spies must exist before the window is shown, because its first focus already
        // produces the first click.
        QSignalSpy firstClicks(first, &OptionButton::click);
        QSignalSpy secondClicks(second, &OptionButton::click);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(first->hasFocus());
        QVERIFY(first->isChecked());  // the window's first focus selects it
        QCOMPARE(firstClicks.count(), 1);

        QTest::keyClick(first, Qt::Key_Down);
        QVERIFY(second->isChecked());
        QCOMPARE(secondClicks.count(), 1);

        // A mouse press both focuses the button and clicks it, and either could select it. The
        // count goes from 1 to 2, not to 3.
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(first->isChecked());
        QCOMPARE(firstClicks.count(), 2);  // one click per selection, not two
    }

    void formsStyleDrawsGroupBoxesAsTheDesktopStyle_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("short") << QSize(200, 13) << QString() << false;
        // Heights 64 and 65 sit on both sides of a band's edge: the second leaves a single row
        // over.
        QTest::newRow("one band") << QSize(300, 64) << QStringLiteral("单位面积法") << false;
        QTest::newRow("a band and a row") << QSize(300, 65) << QStringLiteral("单位面积法") << false;
        QTest::newRow("below the threads") << QSize(97, 96) << QString() << false;
        QTest::newRow("checkable, no title") << QSize(240, 120) << QString() << true;
        QTest::newRow("bands") << QSize(480, 480) << QStringLiteral("照明及家用电负荷") << false;
        QTest::newRow("uneven bands") << QSize(459, 701) << QStringLiteral("小区公用设施用电容量") << false;
    }

    void formsStyleDrawsGroupBoxesAsTheDesktopStyle() {
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        // Declared before the box and so destroyed after it; setStyle takes no ownership.
        FormsStyle forms;
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.resize(size);
        box.setStyle(forms.baseStyle());
        const QImage desktop = rendered(&box);
        box.setStyle(&forms);
        QCOMPARE(rendered(&box), desktop);

        // Through a clip of the painter's own, as a caller may set one.
        QStyleOptionFrame option;
        option.initFrom(&box);
        // Moves the frame off the origin, so mixing up frame and painter coordinates would show.
        // The image is 10 wider and 20 taller, which leaves room for the shift by 3 and 5.
        option.rect = QRect(QPoint(3, 5), size);
        // The clip has a 40 by 30 hole across the frame's top edge, and ends at the box's width,
        // cutting off the shifted frame's last three columns.
        const QRegion clip = QRegion(0, 0, size.width(), size.height() + 20).subtracted(QRegion(20, 2, 40, 30));
        // A style may be asked to draw without a widget, so the null case has to match as well.
        for (const QWidget *widget : {static_cast<const QWidget *>(&box), static_cast<const QWidget *>(nullptr)}) {
            QImage expected = noise(size + QSize(10, 20), 2), actual = expected;
            for (auto [image, style] : {std::pair<QImage *, QStyle *>{&expected, forms.baseStyle()}, {&actual, &forms}}) {
                QPainter p(image);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setClipRegion(clip);
                style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &p, widget);
                // Drawing must hand the painter back with the caller's clip, not one narrowed or
                // replaced on the way.
                QCOMPARE(p.clipRegion(), clip);
            }
            QCOMPARE(actual, expected);
        }
    }

    void formsStyleDrawsTabPanelsAsTheDesktopStyle() {
        FormsStyle forms;
        TabStrip strip;
        strip.addKeyedTab(QStringLiteral("求镜头焦距"), {});
        strip.addKeyedTab(QStringLiteral("求镜头视场"), {});
        strip.resize(553, 321);
        strip.setStyle(forms.baseStyle());
        const QImage desktop = rendered(&strip);
        strip.setStyle(&forms);
        QCOMPARE(rendered(&strip), desktop);
    }

    void captionsKeepTheirGlyphsWithoutFallback() {
        if (!QFontDatabase::hasFamily(QStringLiteral("AR PL SungtiL GB"))) QSKIP("needs the Sungti face");
        QWidget window;
        window.resize(400, 200);
        auto *frame = new QGroupBox(QStringLiteral("单位指标法"), &window);
        frame->setGeometry(0, 0, 300, 120);
        auto *label = new QLabel(QStringLiteral("同时系数η"), frame);
        label->setGeometry(10, 30, 120, 20);
        auto *box = new QLineEdit(frame);
        box->setGeometry(140, 30, 80, 20);
        auto *button = new QPushButton(QStringLiteral("分项计算"), &window);
        button->setGeometry(10, 160, 100, 30);
        auto *combo = new ComboBox(&window);
        combo->addItems({QStringLiteral("赤峰"), QStringLiteral("贵阳")});
        combo->setGeometry(200, 160, 100, 24);
        // Latin only, in a font no other widget uses: set up without fallback, it is set up once.
        auto *title = new QLabel(QStringLiteral("Pfaudit"), &window);
        title->setFont(platform::windowsFont(QStringLiteral("隶书"), 26));
        title->setGeometry(120, 120, 200, 40);
        // Taken while fallback is still on; equality afterwards proves that turning it off changed
        // no glyph.
        const QImage before = rendered(&window);

        platform::useOwnFaceForCaptions(&window);
        for (QWidget *caption : std::initializer_list<QWidget *>{frame, label, button, title}) QVERIFY(!hasFallback(caption));
        // What the user types may need another face.
        for (QWidget *input : std::initializer_list<QWidget *>{box, combo}) QVERIFY(hasFallback(input));
        QCOMPARE(rendered(&window), before);
    }

    void captionsTheFaceCannotShowKeepFallback_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a character the face lacks") << QStringLiteral("计算\U0001F600");
        QTest::newRow("a script shaped by the face's tables") << QStringLiteral("计算 عربي");
        QTest::newRow("Latin only, its font shared with a box") << QStringLiteral("Pfaudit 1.0");
    }

    void captionsTheFaceCannotShowKeepFallback() {
        QFETCH(QString, text);
        QWidget window;
        // This label inherits the window's font while the next one sets its own, so both ways of
        // getting a font are covered.
        auto *label = new QLabel(text, &window);
        auto *own = new QLabel(text, &window);
        own->setFont(platform::windowsFont(QStringLiteral("宋体"), 12));
        auto *box = new QLineEdit(&window);  // the same font with the fallback: set up either way
        box->setFont(own->font());
        platform::useOwnFaceForCaptions(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{&window, label, own, box}) QVERIFY(hasFallback(w));
    }

    void tabStripCaptionsKeepTheirGlyphs() {
        TabStrip strip;
        QTabWidget plain;
        for (const char16_t *caption : {u"求镜头焦距", u"求镜头视场"}) {
            strip.addKeyedTab(QString::fromUtf16(caption), {});
            plain.addTab(new QWidget, QString::fromUtf16(caption));
        }
        strip.resize(400, 200);
        plain.resize(400, 200);
        // A plain tab widget with the same captions is the reference, as the strip sets its font
        // while tabs are added and offers no earlier state to compare.
        QCOMPARE(rendered(&strip), rendered(&plain));
        if (QFontDatabase::hasFamily(QStringLiteral("AR PL SungtiL GB"))) QVERIFY(!hasFallback(strip.tabBar()));

        // The tabs share the bar's one font, so a single caption the face cannot show brings
        // fallback back for the whole bar.
        strip.addKeyedTab(QStringLiteral("\U0001F600"), {});  // a character its own face lacks
        QVERIFY(hasFallback(strip.tabBar()));
    }

    void tabStripReportsKeys() {
        TabStrip strip;
        // Attached before the first tab, which becomes current on being added: that must not count
        // as a click, whereas the later change of index must.
        QSignalSpy clicks(&strip, &TabStrip::clicked);
        strip.addKeyedTab(QStringLiteral("A"), QStringLiteral("z1"));
        strip.addKeyedTab(QStringLiteral("B"), QStringLiteral("z2"));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(strip.selectedKey(), QStringLiteral("z1"));
        strip.setCurrentIndex(1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(strip.selectedKey(), QStringLiteral("z2"));
    }
};

QTEST_MAIN(FormsTest)
#include "forms_test.moc"
