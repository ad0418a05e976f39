#include "loadcalc/resulttable.h"

#include "platform/numbers/fixed.h"

namespace loadcalc {
namespace {

QString f2(double v) { return platform::numbers::fixedFormat(v, 2); }

}  // namespace

QStringList resultTableRow(const CalculationSet &set, size_t r, const SetTotals &t) {
    if (r == 0)
        return {QStringLiteral("序号"), QStringLiteral("设备容量"), QStringLiteral("需用系数"), QStringLiteral("功率因数"),
                QStringLiteral("有功计算"), QStringLiteral("无功计算"), QStringLiteral("视在计算"), QStringLiteral("计算电流")};
    if (r == 1)
        return {QString(), QStringLiteral("kW"), QStringLiteral("Kx"), QStringLiteral("Cosφ"), QStringLiteral("负荷kW"),
                QStringLiteral("负荷kvar"), QStringLiteral("负荷kVA"), QStringLiteral("A")};
    const size_t k = r - 2;
    if (k < set.m_groups.size()) {
        const CEquipGroup &g = set.m_groups[k];
        return {QString::number(k + 1), f2(g.m_dPs), f2(g.m_dKx), f2(g.m_dCos), f2(g.m_dPjs), f2(g.m_dQjs),
                f2(g.m_dSjs), f2(g.m_dIjs)};
    }
    return {QStringLiteral("总计"), f2(t.ps), QStringLiteral("---"), QStringLiteral("---"), f2(t.p), f2(t.q),
            f2(t.s), f2(t.i)};
}

std::vector<QStringList> resultTableRows(const CalculationSet &set) {
    const SetTotals t = setTotals(set);
    std::vector<QStringList> rows;
    for (size_t r = 0; r < set.m_groups.size() + 3; ++r) rows.push_back(resultTableRow(set, r, t));
    return rows;
}

std::optional<int> pageCount(int rowCount, int rowHeight, int logPixelsY, int vertRes) {
    const int h = vertRes - 400;
    if (h <= 0) return std::nullopt;
    const long long rowPx = static_cast<long long>(rowHeight) * logPixelsY / 100;
    const long long topPx = 50LL * logPixelsY / 100;
    return static_cast<int>((rowCount * rowPx + topPx) / h + 1);
}

}  // namespace loadcalc
