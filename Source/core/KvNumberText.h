// Numbers and truth values as the score text and the program's files write them:
// Delphi's rounding, "%.Nf" with a full stop whatever the user's locale, and
// "True"/"False".
#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>

// Delphi Round: halves to the even neighbour. Values outside the 64-bit range
// (and NaN) saturate instead of being undefined.
int64_t DelphiRound(double X);

// Delphi Trunc, saturating like DelphiRound.
int64_t DelphiTrunc(double X);

// "%.Nf" with a full stop. Exact binary ties round away from zero (0.125 -> "0.13"),
// as the original's formatter does; a result that rounds to zero has no minus sign.
QString FormatFixed(double Value, int Decimals);
// The same for the model's single-precision values, widened exactly (only a float
// argument takes it; an integer still goes to the double overload).
template<typename T>
    requires std::same_as<T, float>
QString FormatFixed(T Value, int Decimals)
{
    return FormatFixed(double(Value), Decimals);
}

// Reads a number written with a full stop (optional sign, digits, optional fraction and
// exponent), surrounding blanks allowed. False for anything else, Value unchanged.
bool TryReadFloat(QStringView Text, double &Value);
bool TryReadFloat(QStringView Text, float &Value);

// A truth value in the score text: "True" or "False".
QString DataToText_Boolean(bool AValue);
