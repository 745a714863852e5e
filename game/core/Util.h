#pragma once
// Number display and digit parsing shared by every screen: the wallet texts and the GPU model
// numbers read by the graphics tier.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/java/JavaValue.h"

namespace zandrove {

class Util {
  public:
    // Below 1000 (negatives included) the plain number; below 100000 with one "," before the last
    // three digits; above, cut down to hundredths of a thousand, million or billion and followed by
    // "K", "M" or "B": 12345 "12,345", 123456 "123.45K", 1234567 "1.23M".
    static std::string ConvertLongToShowString(int64_t number);

    // Reads the first run of digits at or after byte `searchIndex` of `str`. `searchIndex` is moved
    // past every character examined, so it ends on the character that ended the number (or at the
    // end of the text): "Mali-G76 MP12" from 0 gives 76 with the index on the blank, and a second
    // call from there gives 12. No digit gives 0. A run too long for an int gives the int maximum.
    static int transferString2IntFrom(std::string_view str, int& searchIndex);

    // The same for a decimal number: one "." is taken into the number, a second one ends it. The
    // start index is not passed back. No digit gives 0.
    static double transferString2DoubleFrom(std::string_view str, int searchIndex);

    // Whether the phone is the one model whose vibration the race treats differently.
    static bool IsIponhe6();

    // The characters of a Java string as it crossed the bridge (already UTF-8 text); the empty
    // text for null or a value that is not a string.
    static std::string AStringToCString(const platform::java::JavaValue& javaString);
};

}  // namespace zandrove
