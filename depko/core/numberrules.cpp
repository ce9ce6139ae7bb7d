// SPDX-License-Identifier: MIT
#include "numberrules.h"

#include "platform/cp1250.h"
#include "strtoint.h"

using namespace Qt::StringLiterals;

namespace depko {

std::optional<Network> networkForPrefix(qint32 prefix)
{
    switch (prefix) {
    case 501:
    case 502:
        return Network{"IDEA", 640, "SMS - IDEA GSM", true};
    case 601:
    case 603:
    case 605:
    case 607:
        return Network{"PLUS", 1500, "SMS - PLUS GSM", true};
    case 602:
    case 604:
    case 606:
    case 608:
        return Network{"ERA", 160, "SMS - ERA GSM", false};
    default:
        return std::nullopt;
    }
}

NumberOutcome numberRules(QByteArrayView field)
{
    NumberOutcome outcome;
    outcome.status = "Kalwex - SMS";
    if (field.size() < 3)
        return outcome;
    if (!strToInt(field)) {
        outcome.status = platform::toCp1250(u"Używaj tylko cyfr np. 601123456 !!!"_s);
        return outcome;
    }
    const QByteArrayView prefix = field.first(3);
    if (prefix.contains(' '))
        return outcome;
    // A prefix that reads as a whole number may still fail on its own ("-0x5"); it is then
    // simply not a known network.
    if (const auto value = strToInt(prefix))
        outcome.network = networkForPrefix(*value);
    outcome.status = outcome.network ? outcome.network->status
                                     : platform::toCp1250(u"Zły Numer Telefonu sieci GSM !"_s);
    outcome.refresh = true;
    return outcome;
}

QString pastedNumber(QStringView text)
{
    QString number;
    number.reserve(text.size());
    for (const QChar c : text) {
        // The hyphen, non-breaking hyphen and en dash of word processors count as dashes too.
        if (!c.isSpace() && c != u'-' && c != u'\u2010' && c != u'\u2011' && c != u'\u2013')
            number.append(c);
    }
    for (const QStringView prefix : {QStringView(u"+48"), QStringView(u"0048")}) {
        if (number.startsWith(prefix))
            return number.mid(prefix.size());
    }
    return number;
}

} // namespace depko
