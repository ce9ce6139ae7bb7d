// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Which GSM network a number belongs to, decided from its first three digits.
namespace depko {

inline constexpr int initialCharBudget = 160;

struct Network
{
    QByteArray key; // "PLUS", "ERA" or "IDEA", the value NetworkKey takes
    int charBudget = 0;
    QByteArray status;
    bool scheduling = false; // whether a delivery time may be requested
};

std::optional<Network> networkForPrefix(qint32 prefix);

// What the number rules decide for the text of the number field.
struct NumberOutcome
{
    QByteArray status;
    std::optional<Network> network;
    // Whether the rules went as far as refreshing the counter, typing limit and recount;
    // a short, non-numeric or blank-led field stops earlier.
    bool refresh = false;
};

NumberOutcome numberRules(QByteArrayView field);

// A number pasted in a written form ("601 234 567", "601-234-567", "+48 601 234 567",
// "0048601234567") as the number field takes it: blanks and dashes gone, then the Polish country
// prefix. Anything else stays, so the number rules still judge it.
QString pastedNumber(QStringView text);

} // namespace depko
