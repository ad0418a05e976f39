#pragma once
// What the review keeps between presses of its calculate button, the six values one press
// reads, and the arithmetic of a press, in which every step is checked.
#include <QtGlobal>
#include <array>
#include <exception>

namespace pfaudit {

// The capacity options in window order: 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
// 1000 kVA and above 1000 kVA.
constexpr int kCapacityCount = 12;
constexpr int kAbove1000 = 11;

// The choices recorded by the option buttons and what the calculation leaves behind.
// Integers are 16-bit, Singles 32-bit, as the window has always kept them: 1 chosen,
// -1 another option of the same frame chosen, 0 nothing chosen yet.
struct FormState {
    qint16 高压计量标志 = 0;
    qint16 低压计量标志 = 0;
    qint16 工业用电标志 = 0;
    qint16 非工业用电标志 = 0;
    std::array<qint16, kCapacityCount> 容量标志{};
    // [0] the limit for the 0.90 standard, [1] the limit for the 0.85 standard.
    std::array<float, 2> 有功电量界限{};
    qint16 考核标准 = 0;  // 1: 0.90 in force, -1: 0.85, 0: none decided
    float 月有功电量 = 0;
    float 变损有功电量 = 0;
    float 变损无功电量 = 0;
};

// The six input values of one press: the meter readings, the CT ratio and the days the
// meter ran, each read from its box as a Single.
struct Readings {
    float 上次有功读数 = 0;
    float 上次无功读数 = 0;
    float 本次有功读数 = 0;
    float 本次无功读数 = 0;
    float 计量表CT倍率 = 0;
    float 运行天数 = 0;
};

// A division by zero, an overflow or an undefined result; it abandons the press.
struct ArithmeticFault : std::exception {
    const char *what() const noexcept override { return "arithmetic fault"; }
};

// The result of one step, checked. The inputs of every step are finite, so an infinite
// result is an overflow or a division by zero, and NaN an undefined result.
double step(double result);
// A result stored in single precision; a value beyond the range of a Single overflows.
float single(double value);

// Active energy of the period scaled to 30 days: difference × CT ratio × 30 ÷ days, left
// to right in double precision, stored as a Single.
float monthlyEnergy(const Readings &r);

}  // namespace pfaudit
