#pragma once
// The description of each system, as the start window shows it; the About window shows the
// general one with four leading blanks.
#include <QString>

namespace cablora {

inline const QString kSingleLoadText =
    QStringLiteral("     适用于单负荷动力或照明系统的电缆设计，输入供电电压，负荷参数（负荷功率，功率因数，配电距离），计算要求等，按截面计算按钮，既可计算出电缆截面，按截面选择按钮将得出满足要求的电缆型号以及实际电压损失。");
inline const QString kStreetLightingText =
    QStringLiteral("     适用于路灯照明系统的电缆设计，输入供电电压，负荷参数（灯具功率，灯具数量，功率因数，配电距离，路灯间距），计算要求等，按截面计算按钮，既可计算出电缆截面，按截面选择按钮将得出满足要求的电缆型号以及实际电压损失。");
inline const QString kMultiLoadText =
    QStringLiteral("     适用于车间等动力系统的电缆设计，输入电源电压，负荷参数（动力负荷功率，设备数量，功率因数，配电距离，电动机启动方式等），计算要求等，按截面计算按钮，既可计算出干线电缆截面，按截面选择按钮将得出满足要求的电缆型号以及实际电压损失。");
inline const QString kGeneralText =
    QStringLiteral("     本软件适用于单负荷系统、路灯系统、多负荷系统（如污水处理厂的多台水泵控制箱等）的电缆设计，选择不同的系统，将负荷参数、供电距离、压损要求、工作环境等参数输入程序，本软件可以自动计算出满足电压损失要求的电缆截面，还可计算选择出满足要求的电缆类型及线路实际的电压损失等。根据配电箱（控制箱）的不同布置位置与电缆截面选择进行优化计算，优化的设计方案。");

}  // namespace cablora
