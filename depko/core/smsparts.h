// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// How many SMS a text takes when a modem sends it: the GSM 7-bit alphabet while every character
// is in it (its extension table costing two), UCS-2 as soon as one is not.
namespace depko {

enum class SmsAlphabet
{
    Gsm7,
    Ucs2
};

struct SmsParts
{
    int parts = 1;
    SmsAlphabet alphabet = SmsAlphabet::Gsm7;
    int units = 0; // septets for GSM 7-bit, 16-bit code units for UCS-2
};

// One part holds 160 septets or 70 UCS-2 units; a longer text is split into parts of 153 or 67,
// and no part ends inside an escaped character or a surrogate pair.
SmsParts smsParts(QStringView text);

// "2 SMS, alfabet GSM 7-bitowy" and the like, for the status tool tip and the command line.
QString describeParts(const SmsParts &parts);

} // namespace depko
