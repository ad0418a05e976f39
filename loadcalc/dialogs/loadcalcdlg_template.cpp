/*
 * Describes the main window as one table, from which the dialog's controls take their ids, kinds,
 * captions, places and flags. The rows run from the set-wide fields at the top through the shown
 * group's parameters and results to the command buttons. The handlers reach a control by the id
 * given here, so a row and its constant in the header must change together.
 */
#include "loadcalc/dialogs/loadcalcdlg_template.h"

namespace loadcalc {

// The labels share IDC_STATIC, so a label that code has to find needs an id of its own. Both group
// box captions hold a literal X in the place of a group number.
const platform::dialogs::DialogTemplate &mainDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // As with the Windows up-down control, AutoBuddy pairs a spin button with the control listed
    // just before it. Each of the four spin rows therefore has to stay directly behind its edit
    // row; a label put between them would become the partner instead. ArrowKeys lets the up and
    // down keys work the spin as well.
    constexpr unsigned spin = AutoBuddy | ArrowKeys;
    // After id, kind and caption, a row gives left, top, width and height: the group count edit
    // starts at 62 and is 29 wide, so it ends at 91 and its spin button starts at 92. The exit
    // button spans both button rows, since 190 + 34 equals 210 + 14. The four result fields and
    // both phase radios start disabled, so the user cannot change them; GroupStart on the first
    // radio joins the two into one choice.
    static const DialogTemplate t{
        IDD_LOADCALC_DIALOG,
        QStringLiteral("需要系数法负荷计算"),
        QStringLiteral("宋体"),
        9,
        264,
        229,
        {
            {IDC_STATIC, K::Label, QStringLiteral("用电设备组数:"), 10, 10, 52, 10},
            {IDC_GROUP_COUNT, K::Edit, {}, 62, 6, 29, 16},
            {IDC_SPIN_GROUP_COUNT, K::UpDown, {}, 92, 7, 11, 14, spin},
            {IDC_STATIC, K::Label, QStringLiteral("用电设备额定电压Ue:"), 10, 30, 76, 10},
            {IDC_VOLTAGE, K::Combo, {}, 86, 28, 42, 40, Plain, {QStringLiteral("0.38"), QStringLiteral("0.22")}},
            {IDC_STATIC, K::Label, QStringLiteral("kV"), 130, 32, 14, 8},
            {IDC_STATIC, K::Label, QStringLiteral("同时系数Kt:"), 146, 30, 46, 10},
            {IDC_KT, K::Edit, {}, 196, 26, 32, 16},
            {IDC_SPIN_KT, K::UpDown, {}, 228, 27, 10, 14, spin},
            {IDC_STATIC, K::Label, QStringLiteral("改变组数:"), 10, 48, 38, 10},
            {IDC_PREV_GROUP, K::Button, QStringLiteral("-"), 54, 46, 38, 12},
            {IDC_NEXT_GROUP, K::Button, QStringLiteral("+"), 92, 46, 38, 12},
            {IDC_GROUP_PARAMS, K::GroupBox, QStringLiteral("第X组设备参数"), 8, 64, 248, 68},
            {IDC_STATIC, K::Label, QStringLiteral("设备容量Ps:"), 14, 78, 44, 10},
            {IDC_PS, K::Edit, {}, 60, 74, 48, 16},
            {IDC_STATIC, K::Label, QStringLiteral("kW"), 110, 78, 14, 10},
            {IDC_CAPACITY_CALC, K::Button, QStringLiteral("<-容量计算"), 124, 76, 42, 14},
            {IDC_CAPACITY_EXPLAIN, K::Button, QStringLiteral("?容量计算说明"), 178, 76, 68, 14},
            {IDC_STATIC, K::Label, QStringLiteral("需要系数Kx:"), 16, 96, 44, 10},
            {IDC_KX, K::Edit, {}, 60, 92, 32, 16},
            {IDC_SPIN_KX, K::UpDown, {}, 91, 93, 10, 14, spin},
            {IDC_STATIC, K::Label, QStringLiteral("功率因数Cosφ:"), 116, 96, 56, 10},
            {IDC_POWER_FACTOR, K::Edit, {}, 172, 92, 34, 16},
            {IDC_SPIN_POWER_FACTOR, K::UpDown, {}, 206, 93, 10, 14, spin},
            {IDC_CHOOSE_COEFFICIENT, K::Button, QStringLiteral("<-"), 218, 94, 28, 14},
            {IDC_STATIC, K::Label, QStringLiteral("用电设备:"), 16, 112, 36, 10},
            {IDC_THREE_PHASE, K::Radio, QStringLiteral("三相"), 54, 112, 34, 12, Disabled | GroupStart},
            {IDC_SINGLE_PHASE, K::Radio, QStringLiteral("单相"), 90, 112, 32, 12, Disabled},
            {IDC_SINGLE_PHASE_EXPLAIN, K::Button, QStringLiteral("?单相设备负荷确定说明"), 140, 112, 106, 14},
            {IDC_GROUP_RESULTS, K::GroupBox, QStringLiteral("第X组计算结果"), 8, 134, 248, 48},
            {IDC_STATIC, K::Label, QStringLiteral("有功计算负荷Pjs:"), 12, 146, 64, 10},
            {IDC_PJS, K::Edit, {}, 76, 144, 40, 14, Disabled},
            {IDC_STATIC, K::Label, QStringLiteral("kW"), 118, 148, 10, 8},
            {IDC_STATIC, K::Label, QStringLiteral("无功计算负荷Qjs:"), 132, 146, 64, 10},
            {IDC_QJS, K::Edit, {}, 196, 144, 40, 14, Disabled},
            {IDC_STATIC, K::Label, QStringLiteral("kVar"), 238, 148, 15, 8},
            {IDC_STATIC, K::Label, QStringLiteral("视在计算负荷Sjs:"), 12, 164, 64, 10},
            {IDC_SJS, K::Edit, {}, 76, 162, 40, 14, Disabled},
            {IDC_STATIC, K::Label, QStringLiteral("kVA"), 118, 166, 14, 8},
            {IDC_STATIC, K::Label, QStringLiteral("计算电流Ijs:"), 146, 164, 48, 10},
            {IDC_IJS, K::Edit, {}, 196, 162, 40, 14, Disabled},
            {IDC_STATIC, K::Label, QStringLiteral("A"), 238, 166, 8, 8},
            {IDC_CALCULATE, K::Button, QStringLiteral("计算"), 13, 190, 52, 14},
            {IDC_CLEAR, K::Button, QStringLiteral("清除计算"), 71, 190, 52, 14},
            {IDC_PRINT_DETAIL, K::Button, QStringLiteral("打印详细结果"), 129, 190, 52, 14},
            {IDC_READ_PARAMS, K::Button, QStringLiteral("读入计算参数"), 13, 210, 52, 14},
            {IDC_SAVE_PARAMS, K::Button, QStringLiteral("保存计算参数"), 71, 210, 52, 14},
            {IDCANCEL, K::Button, QStringLiteral("退出"), 185, 190, 45, 34, DefaultButton},
            {IDC_HELP_BUTTON, K::Button, QStringLiteral("帮助"), 235, 206, 21, 18, DefaultButton},
            {IDC_OUTPUT_WORD_FILE, K::Button, QStringLiteral("输出计算文件"), 129, 210, 52, 14},
        },
    };
    // The table is built on the first call, and later calls return the same object, so the
    // reference stays valid until the program ends.
    return t;
}

}  // namespace loadcalc
