/*
 * Turns the chosen capacity, user type and readings into a standard and a pair of transformer
 * losses. 选择变损 finds the capacity index and settles the standard, monthlyEnergy supplies the
 * 30-day energy, and loadBand places that energy between the bounds to select a column of 变损表. The
 * tables share one row order, the capacity index of FormState::容量标志, so a row added or moved in
 * one must be changed in all.
 */
#include "pfaudit/losses.h"

namespace pfaudit {

const std::array<std::array<Loss, 4>, 11> 变损表 = {{
    {{{551, 2239}, {795, 2693}, {1106, 3272}, {1786, 4536}}},        // 100 kVA
    {{{645, 2709}, {935, 3276}, {1304, 4000}, {2110, 5580}}},        // 125
    {{{790, 3352}, {1142, 4078}, {1591, 5004}, {2570, 7027}}},       // 160
    {{{921, 4046}, {1329, 4954}, {1850, 6111}, {2988, 8640}}},       // 200
    {{{1073, 4878}, {1538, 6012}, {2131, 7459}, {3427, 10620}}},     // 250
    {{{1276, 5919}, {1832, 7348}, {2541, 9172}, {4090, 13154}}},     // 315
    {{{1552, 7229}, {2232, 9043}, {3100, 11359}, {4997, 16416}}},    // 400
    {{{1834, 8676}, {2645, 10944}, {3680, 13838}, {5940, 20160}}},   // 500
    {{{2197, 10937}, {3161, 14152}, {4391, 18255}, {7078, 27216}}},  // 630
    {{{2668, 13313}, {3848, 17395}, {5353, 22605}, {8640, 33984}}},  // 800
    {{{2987, 15921}, {4303, 21024}, {5981, 27536}, {9648, 41760}}},  // 1000
}};

// 30, 50 and 70 percent of kVA × 720 h × PF; the first bound of 160 kVA is 29766 as it has
// always been, not 29376.
const std::array<std::array<float, 3>, 11> kBounds085 = {{
    {{18360, 30600, 42840}},
    {{22950, 38250, 53550}},
    {{29766, 48960, 68544}},
    {{36720, 61200, 85680}},
    {{45900, 76500, 107100}},
    {{57834, 96390, 134946}},
    {{73440, 122400, 171360}},
    {{91800, 153000, 214200}},
    {{115668, 192780, 269892}},
    {{146880, 244800, 342720}},
    {{183600, 306000, 428400}},
}};

const std::array<std::array<float, 3>, 11> kBounds090 = {{
    {{0, 0, 0}},
    {{0, 0, 0}},
    {{0, 0, 0}},
    {{38880, 64800, 90720}},
    {{48600, 81000, 113400}},
    {{61236, 102060, 142884}},
    {{77760, 129600, 181440}},
    {{97200, 162000, 226800}},
    {{122472, 204120, 285768}},
    {{155520, 259200, 362880}},
    {{194400, 324000, 453600}},
}};

// The 0.90 limit of 500 kVA is 4000, an order of magnitude below its neighbours; what it
// was meant to be cannot be told from the table, so it stays as it has always been.
const std::array<EnergyLimits, kCapacityCount> kEnergyLimits = {{
    {std::nullopt, 5500},
    {std::nullopt, 6500},
    {std::nullopt, 8000},
    {16000, 10000},
    {19000, 12000},
    {23000, 14000},
    {28000, 17000},
    {4000, 21000},
    {43000, 26000},
    {52000, 32000},
    {62000, 39000},
    {75000, 50000},
}};

// The capacity must be 0 to 10, since the bounds have no row for kAbove1000. Bounds are inclusive:
// at 200 kVA (index 3) under 0.90, 64800 is still band 2, while anything above it up to 90720 is
// band 3.
int loadBand(int capacity, bool pf090, float energy) {
    const auto &bounds = (pf090 ? kBounds090 : kBounds085)[static_cast<size_t>(capacity)];
    for (int band = 0; band < 3; ++band)
        if (energy <= bounds[static_cast<size_t>(band)]) return band + 1;
    // Band 4 has no upper bound, so any energy above the third bound ends here.
    return 4;
}

// Each early return leaves the fields not yet reached at their earlier values.
void 选择变损(FormState &s, const Readings &r) {
    int capacity = -1;
    // The scan does not stop at a match, so if several flags were 1 the highest index would win.
    for (int i = 0; i < kCapacityCount; ++i)
        if (s.容量标志[static_cast<size_t>(i)] == 1) capacity = i;
    if (capacity < 0) return;

    bool pf090 = false;
    // Indexes 0 to 2 are 100, 125 and 160 kVA; they get the 0.85 standard whatever the user type,
    // which also keeps loadBand away from the zero rows of kBounds090.
    if (capacity <= 2) {
        s.考核标准 = -1;
    } else if (s.工业用电标志 == 1) {
        s.考核标准 = 1;
        pf090 = true;
    } else if (s.非工业用电标志 == 1) {
        s.考核标准 = -1;
    } else {
        return;
    }
    // The standard is already decided at this point; returning now keeps index 11 out of tables
    // that end at index 10.
    if (capacity == kAbove1000) return;  // no losses are tabled above 1000 kVA

    s.月有功电量 = monthlyEnergy(r);
    // Bands count from 1 and columns from 0, hence the subtraction. At 200 kVA, 64000 kWh is band
    // 2 under 0.90 (losses 1329 and 4954) but band 3 under 0.85 (losses 1850 and 6111).
    const Loss loss = 变损表[static_cast<size_t>(capacity)][static_cast<size_t>(loadBand(capacity, pf090, s.月有功电量) - 1)];
    s.变损有功电量 = loss.active;
    s.变损无功电量 = loss.reactive;
}

}  // namespace pfaudit
