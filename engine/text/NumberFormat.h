#pragma once
// Numbers to text exactly as the game's old runtime wrote them, in the invariant culture: the
// decimal mark is always "." and the group mark ",", whatever the process locale (nothing here
// reads the C or C++ locale).
//
// General text (ToString without a format): integers in plain decimal; a float with 7 significant
// digits and a double with 15, trailing zeros dropped, scientific notation ("1E+07",
// "1.234568E+08", "1E-05") when the exponent is 7 (15) or more or below -4; negative zero is "0";
// "NaN", "Infinity", "-Infinity".
//
// Format strings (.NET numeric formats):
//   standard: a letter and at most two digits: D/d (integers: at least n digits), F/f (n decimals,
//   default 2), N/n (like F with "," groups), G/g (n significant digits), X/x (integers: hex digits);
//   the other letters (C, E, P, R, ...) are refused.
//   custom: anything else, with "0" (digit or zero), "#" (digit if any), "." (decimal point),
//   "," (groups between digit places; before the point or at the end it divides by 1000), "%"
//   (times 100), 'quoted' or "quoted" text, \ before a literal character; every other character
//   is copied; ";" separates sections for positive, negative and zero numbers ("0;(0);-").
//
// Rounding: a float is first reduced to its 7 significant digits and a double to its 15, each
// rounded half away from zero from the exact binary value; a format then rounds those digits half
// away from zero at its last place. So 2.5f "F0" is "3", 0.125 "F2" is "0.13" and 1.005 "F2" is
// "1.01" (the double 1.005 reads 1.00500000000000 at 15 digits), as the old runtime printed them.
// A result that rounds to zero has no minus sign (-0.04 "0.0" is "0.0").

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Numbers proper: bool and char have texts of their own ("True", the character itself).
template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
template <class T>
concept PlainNumber = PlainInteger<T> || std::is_floating_point_v<T>;

// A number together with the type it had, since the type decides its text (digits of a float or a
// double, width of a hex integer).
class Number {
  public:
    enum class Kind { Int32, Int64, UInt32, UInt64, Float, Double };

    // Implicit, so that any number passes as one.
    template <PlainInteger T>
    constexpr Number(T value) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            int_ = static_cast<std::int64_t>(value);
        } else {
            kind_ = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            uint_ = static_cast<std::uint64_t>(value);
        }
    }
    constexpr Number(float value) : kind_(Kind::Float), real_(value) {}
    constexpr Number(double value) : kind_(Kind::Double), real_(value) {}

    constexpr Kind NumberKind() const { return kind_; }
    constexpr bool IsInteger() const { return kind_ != Kind::Float && kind_ != Kind::Double; }
    constexpr std::int64_t AsInt64() const { return int_; }
    constexpr std::uint64_t AsUInt64() const { return uint_; }
    constexpr double AsDouble() const { return real_; }

  private:
    Kind kind_ = Kind::Int32;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double real_ = 0.0;
};

class NumberFormat {
  public:
    // Appends the general text.
    static void Append(std::string& out, const Number& value);
    // Appends `value` in `format` (empty means general). Returns false, appending nothing, when the
    // format is not one the value's type takes (D or X for a float, an unknown standard letter).
    static bool Append(std::string& out, const Number& value, std::string_view format);
};

// ToString(5) "5", ToString(0.1f) "0.1", ToString(1.0 / 3) "0.333333333333333", ToString(true) "True".
template <PlainNumber T>
std::string ToString(T value) {
    std::string out;
    NumberFormat::Append(out, Number(value));
    return out;
}
inline std::string ToString(bool value) { return value ? "True" : "False"; }
inline std::string ToString(char value) { return std::string(1, value); }

// ToString(1.5f, "F2") "1.50", ToString(7, "D2") "07", ToString(1234567, "N0") "1,234,567".
// A format the value cannot take logs an error and gives the general text.
std::string ToString(const Number& value, std::string_view format);

}  // namespace engine
