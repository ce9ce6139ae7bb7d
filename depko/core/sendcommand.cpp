// SPDX-License-Identifier: MIT
#include "sendcommand.h"

#include "contactbook.h"
#include "eraexchange.h"
#include "httpclient.h"
#include "ideaexchange.h"
#include "messagelength.h"
#include "modemroute.h"
#include "numberrules.h"
#include "plusexchange.h"
#include "sendschedule.h"
#include "smsparts.h"

#include "platform/cp1250.h"
#include "platform/error.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QIODevice>

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Runs a send from the command line with the same number and length rules as the window.
// runSendCommand parses the options, turns the argument or piped text into memo bytes, resolves
// the number through the contact book and checks everything before it contacts a modem or gateway.
// The two routes part twice: in how strictly the number is judged, and in the final send. Text for
// the rules and gateways is Windows-1250; what is printed and what the modem gets is Unicode.
const QString sendName = u"send"_s;
const QString fromName = u"from"_s;
const QString routeName = u"route"_s;

struct Refusal
{
    QByteArray status; // the window's status text
    QString reason;    // for standard error; may be empty
};

// The text as the memo would hold it: Windows-1250, line breaks CR LF, without the one line
// break that ends what was piped in.
QByteArray memoFromText(QString text, bool piped)
{
    // Existing CR LF pairs become LF first; otherwise the last replacement would turn them into CR
    // CR LF and the extra CR would count against the budget.
    text.replace(u"\r\n"_s, u"\n"_s);
    // Only one break goes: a piped "a", LF, LF keeps one line break after the letter.
    if (piped && text.endsWith(u'\n'))
        text.chop(1);
    text.replace(u'\n', u"\r\n"_s);
    return platform::toCp1250(text);
}

// The gateway exchanges return only a status text, so success is recognised by comparing it.
// Accepted for delivery counts as success just like sent.
bool isSentStatus(QByteArrayView status)
{
    return status == platform::toCp1250(u"Wiadomość SMS Wysłana !"_s) ||
           status == platform::toCp1250(u"Wiadomość SMS Przyjęta !"_s);
}

// The number field as it would be after choosing the contact or pasting the number.
QByteArray numberField(const QString &given, const ContactBook &book)
{
    // Contacts come first, so a contact whose name is made of digits wins over the number itself.
    // A text with an equals sign is never looked up as a name.
    const QByteArray asName = platform::toCp1250(given);
    if (!asName.contains('=') && book.indexOf(asName) >= 0)
        return book.numberFor(asName);
    return platform::toCp1250(pastedNumber(given));
}

} // namespace

QList<QCommandLineOption> sendOptions()
{
    return {
        QCommandLineOption(sendName,
                           u"Wysyła wiadomość bez okna: NUMER to numer albo imię z książki "
                           u"kontaktów, tekst jest ostatnim argumentem albo, gdy go brak lub "
                           u"jest nim „-”, przychodzi ze standardowego wejścia."_s,
                           u"NUMER"_s),
        QCommandLineOption(fromName, u"Podpis nadawcy wiadomości (jak pole „Od:”)."_s,
                           u"NADAWCA"_s),
        QCommandLineOption(routeName,
                           u"Droga wysyłki: gateways (bramki WWW) albo modem (ModemManager); "
                           u"bez tej opcji decyduje plik Depko.conf."_s,
                           u"DROGA"_s),
    };
}

// A quick scan that skips the program name and does not validate anything. It stops at "--", after
// which arguments are plain text, and the equals sign in the prefix keeps longer option names from
// matching.
bool isSendCommand(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--"_s)
            return false;
        if (argument == u"--send"_s || argument.startsWith(u"--send="_s))
            return true;
    }
    return false;
}

// Returns 0 when sent, 1 when the send was refused or failed, and 2 for wrong usage. The status
// line goes to out, explanations to err; both are appended to, not cleared.
int runSendCommand(const QStringList &arguments, QIODevice &input, QString &out, QString &err,
                   const SendCommandEnvironment &environment)
{
    const QString program = u"Depko"_s;
    const auto usage = [&](const QString &what) {
        err += program + u": "_s + what + u" Pomoc: %1 --help\n"_s.arg(program);
        return 2;
    };
    QCommandLineParser parser;
    // Makes "-send" mean the long option instead of the four short options s, e, n and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(sendOptions());
    if (!parser.parse(arguments)) {
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
            return usage(u"nieznana opcja „%1”."_s.arg(
                (unknown.constFirst().size() == 1 ? u"-"_s : u"--"_s) + unknown.constFirst()));
        // With no unknown option the failure is a missing value; the option's name is taken from
        // between the first two apostrophes of Qt's error text.
        return usage(u"brak wartości po „%1”."_s.arg(parser.errorText().section(u'\'', 1, 1)));
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usage(u"nieoczekiwany argument „%1”."_s.arg(positional.at(1)));
    if (parser.values(sendName).size() > 1)
        return usage(u"opcja „--send” podana więcej niż raz."_s);
    const QString given = parser.value(sendName).trimmed();
    if (given.isEmpty())
        return usage(u"brak numeru po „--send”."_s);

    SendRoute route = environment.settings.send.route;
    if (parser.isSet(routeName)) {
        const std::optional<SendRoute> chosen = parseRoute(parser.value(routeName));
        if (!chosen)
            return usage(
                u"nieznana droga „%1” (gateways albo modem)."_s.arg(parser.value(routeName)));
        route = *chosen;
    }

    QByteArray message;
    // Standard input is read only after the options proved valid, so a usage error is reported
    // without waiting for piped text.
    if (positional.isEmpty() || positional.constFirst() == u"-"_s)
        message = memoFromText(QString::fromLocal8Bit(input.readAll()), true);
    else
        message = memoFromText(positional.constFirst(), false);
    const QByteArray sender = platform::toCp1250(parser.value(fromName));

    ContactBook book;
    try {
        book = loadContactBook(environment.bookPath);
    } catch (const platform::Error &error) {
        // An unreadable book is reported but does not stop the send: the book stays empty and a
        // plain number still works.
        err += program + u": "_s + error.message() + u'\n';
    }
    const QByteArray field = numberField(given, book);

    const auto refuse = [&](const QByteArray &status, const QString &reason = {}) {
        out += platform::fromCp1250(status) + u'\n';
        if (!reason.isEmpty())
            err += program + u": "_s + reason + u'\n';
        return 1;
    };
    const QByteArray badNumber = platform::toCp1250(u"Zły Numer Telefonu sieci GSM !"_s);

    if (route == SendRoute::Gateways) {
        // Only the gateways need an internet address; having none, or just the loopback one,
        // counts as offline.
        const std::optional<QString> address = environment.localAddress();
        if (!address || address->isEmpty() || *address == u"127.0.0.1"_s)
            return refuse(platform::toCp1250(u"Komputer Nie Połączony z Internetem !!!"_s));
    }
    if (message.isEmpty())
        return refuse(platform::toCp1250(u"Wpisz Wiadomość !!!"_s));

    // The number field takes nine characters; the number rules then name the network.
    const NumberOutcome rules = numberRules(field);
    // numberRules names a network from the first three characters and sets no upper length, so the
    // nine-character limit is enforced here. The modem route needs no known network, only exactly
    // nine digits.
    if (route == SendRoute::Gateways) {
        if (field.size() > 9 || field.contains(' ') || !rules.network)
            return refuse(badNumber,
                          u"„%1” nie jest numerem sieci Plus GSM, Era GSM ani Idea."_s.arg(
                              platform::fromCp1250(field)));
    } else if (!modemNumber(field)) {
        return refuse(badNumber, u"„%1” nie jest dziewięciocyfrowym numerem komórkowym."_s.arg(
                                     platform::fromCp1250(field)));
    }

    // The budget and typing limit of the window: a text that would not fit is not cut here.
    const int budget = rules.network ? rules.network->charBudget : initialCharBudget;
    // A nine-digit number outside the known networks can get here on the modem route. It has the
    // initial budget of 160 and an empty key, so messageLength adds no overhead for the sender.
    const QByteArray key = rules.network ? rules.network->key : QByteArray();
    const LengthOutcome length =
        messageLength(budget, key, int(message.size()), int(sender.size()));
    // PLUS with a memo of 1490 and a sender of 5: 1500 - 1495 - 6 = -1, so it is refused as one
    // character too long.
    if (length.remaining < 0) {
        return refuse(platform::toCp1250(u"Wiadomość Za Długa !!!"_s),
                      u"Wiadomość z podpisem przekracza limit %1 znaków o %2."_s.arg(budget).arg(
                          -length.remaining));
    }
    const QByteArray tag = senderTag(sender);

    if (route == SendRoute::Modem) {
        ModemRoute modem(environment.modemBus());
        modem.setModem(environment.settings.send.modem);
        modem.setDeadline(environment.modemDeadline);
        const QString text = modemText(tag, message);
        const QString parts = describeParts(smsParts(text));
        // The number can be dereferenced because this route already refused a field that
        // modemNumber rejects.
        const ModemOutcome outcome = modem.send(*modemNumber(field), text);
        if (outcome.result != ModemResult::Sent)
            return refuse(modemStatus(outcome.result), outcome.reason);
        out += platform::fromCp1250(modemStatus(outcome.result)) + u" ("_s + parts + u")\n"_s;
        return 0;
    }

    SendFields fields;
    fields.number = field;
    fields.message = message;
    fields.sender = sender;
    fields.senderTag = tag;
    fields.remaining = length.remaining;
    // The reader refers to the local fields, so it must not be kept beyond this function.
    const FieldReader read = [&fields] { return fields; };
    const SendSchedule schedule =
        makeSendSchedule(QDateTime::currentDateTime(), QDate(), QTime(), false);
    const Gateways &gateways = environment.settings.gateways;
    HttpClient client;
    QByteArray body;
    QByteArray response;
    QByteArray status;
    QString why;
    // The gateway route was refused above when no network was found, so network holds a value
    // here. The last branch relies on networkForPrefix giving only three keys.
    if (rules.network->key == "PLUS")
        status = runPlusExchange(client, gateways, read, schedule, body, response, &why);
    else if (rules.network->key == "ERA")
        status = runEraExchange(client, gateways, read, body, response, &why);
    else
        status = runIdeaExchange(client, gateways, read, schedule, body, response, &why);
    if (!isSentStatus(status))
        return refuse(status, why);
    out += platform::fromCp1250(status) + u'\n';
    return 0;
}

} // namespace depko
