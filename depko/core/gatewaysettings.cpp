// SPDX-License-Identifier: MIT
#include "gatewaysettings.h"

#include "gatewaysettings_defaults.h"
#include "httpclient.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace depko {

// Lays an INI file over default values, checking each value before it is taken. readSettings
// leads: it returns the defaults when the file is missing or unreadable, otherwise lists unknown
// names and lets readGateways and readSend overwrite single fields. The isValid functions and
// parseRoute decide what may be taken, and a refused value leaves its field as it was. Messages
// gather in problems, which may be null when the caller does not want them.
Gateways builtInGateways()
{
    return {DEPKO_PLUS_HOST, DEPKO_ERA_PAGE_HOST, DEPKO_ERA_SEND_HOST, DEPKO_IDEA_HOST,
            DEPKO_PLUS_MAIL};
}

QString gatewaySettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/kalwex/Depko.conf"_s;
}

bool isValidGatewayHost(QByteArrayView host)
{
    static const QRegularExpression dnsName(
        uR"(^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$)"_s);
    if (host.size() > 255)
        return false;
    // Read as the client reads it; what its reading passes over (a sign or leading zeros in the
    // port, text after a bracket) would reach the Host line unread, so the value must come back
    // from its parts unchanged.
    HostPort parsed;
    try {
        parsed = parseHostPort(host.toByteArray());
    } catch (const HttpError &) {
        return false;
    }
    const bool bracketed = host.startsWith('[');
    const QByteArray name = parsed.name.toLatin1();
    const QByteArray bare = bracketed ? '[' + name + ']' : name;
    // The port "080" is read as 80 and comes back as "80", so "name:080" is refused; "[::1]x"
    // comes back as "[::1]" and is refused too.
    if (host != bare && host != bare + ':' + QByteArray::number(parsed.port))
        return false;
    if (bracketed)
        return QHostAddress(parsed.name).protocol() == QAbstractSocket::IPv6Protocol;
    return dnsName.match(parsed.name).hasMatch();
}

std::optional<SendRoute> parseRoute(QStringView name)
{
    // The match is exact, letter case included: "Modem" is not a route.
    if (name == u"gateways"_s)
        return SendRoute::Gateways;
    if (name == u"modem"_s)
        return SendRoute::Modem;
    return std::nullopt;
}

bool isValidModemName(QStringView modem)
{
    // Either "/" alone or parts joined by single slashes with none at the end: "/a/b" passes,
    // "/a//b" and "/a/" do not. An empty name fits neither pattern, so a caller that allows one
    // must test for it first.
    static const QRegularExpression path(uR"(^/(?:[A-Za-z0-9_]+(?:/[A-Za-z0-9_]+)*)?$)"_s);
    static const QRegularExpression identifier(uR"(^[A-Za-z0-9._:-]{1,128}$)"_s);
    return path.match(modem.toString()).hasMatch() || identifier.match(modem.toString()).hasMatch();
}

bool isValidMailAddress(QByteArrayView address)
{
    static const QRegularExpression form(
        uR"(^[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9](?:[A-Za-z0-9.-]{0,253}[A-Za-z0-9])?$)"_s);
    return form.match(QString::fromLatin1(address)).hasMatch();
}

namespace {

const QString gatewaysGroup = u"gateways"_s;
const QString sendGroup = u"send"_s;
// reportUnknown goes by these lists, while the readers below spell the names again. A key added to
// a reader but not here would be used and still be reported as unknown.
const QStringList gatewayKeys = {u"plus"_s, u"era_page"_s, u"era_send"_s, u"idea"_s,
                                 u"plus_mail"_s};
const QStringList sendKeys = {u"route"_s, u"modem"_s};

// A value as written, and whether it was one plain value (a comma makes it a list).
QString plainValue(const QVariant &value, bool *plain)
{
    *plain = value.typeId() == QMetaType::QString;
    // QSettings splits an unquoted value at its commas, so a,b arrives as a list; it is joined
    // again only to be shown in the message.
    return *plain ? value.toString() : value.toStringList().join(u", "_s);
}

void readGateways(QSettings &settings, const QString &path, Gateways &defaults,
                  QStringList *problems)
{
    // Keys are looked up relative to the open group, so the endGroup at the end is needed for the
    // next reader to start from the top level.
    settings.beginGroup(gatewaysGroup);
    struct Key
    {
        QString name;
        // Points into the caller's Gateways: a valid value is written straight there, and after a
        // refusal it still holds the default that the message quotes.
        QByteArray *value;
        bool mail;
    };
    const Key keys[] = {
        {u"plus"_s, &defaults.plusHost, false},
        {u"era_page"_s, &defaults.eraPageHost, false},
        {u"era_send"_s, &defaults.eraSendHost, false},
        {u"idea"_s, &defaults.ideaHost, false},
        {u"plus_mail"_s, &defaults.plusMail, true},
    };
    for (const Key &key : keys) {
        if (!settings.contains(key.name))
            continue;
        bool plain = false;
        const QString text = plainValue(settings.value(key.name), &plain);
        const QByteArray bytes = text.toLatin1();
        // toLatin1 cannot hold every character, and the way back shows whether one was lost; such
        // text is refused rather than stored altered.
        const bool valid = plain && QString::fromLatin1(bytes) == text &&
                           (key.mail ? isValidMailAddress(bytes) : isValidGatewayHost(bytes));
        if (valid) {
            *key.value = bytes;
        } else if (problems) {
            problems->append(
                u"%1: [gateways] %2 = \"%3\" nie jest %4; używam wartości domyślnej \"%5\"."_s.arg(
                    path, key.name, text,
                    key.mail ? u"poprawnym adresem e-mail"_s : u"poprawnym adresem host[:port]"_s,
                    QString::fromLatin1(*key.value)));
        }
    }
    settings.endGroup();
}

void readSend(QSettings &settings, const QString &path, SendSettings &send, QStringList *problems)
{
    settings.beginGroup(sendGroup);
    const auto refuse = [&](const QString &key, const QString &value, const QString &what,
                            const QString &kept) {
        if (problems) {
            problems->append(
                u"%1: [send] %2 = \"%3\" nie jest %4; używam wartości domyślnej \"%5\"."_s.arg(
                    path, key, value, what, kept));
        }
    };
    if (settings.contains(u"route"_s)) {
        bool plain = false;
        const QString text = plainValue(settings.value(u"route"_s), &plain);
        // A value split at a comma is refused without being parsed, even if its first part is a
        // good route.
        const std::optional<SendRoute> route = plain ? parseRoute(text) : std::nullopt;
        if (route) {
            send.route = *route;
        } else {
            refuse(u"route"_s, text, u"drogą wysyłki (gateways albo modem)"_s,
                   send.route == SendRoute::Modem ? u"modem"_s : u"gateways"_s);
        }
    }
    if (settings.contains(u"modem"_s)) {
        bool plain = false;
        const QString text = plainValue(settings.value(u"modem"_s), &plain);
        // An empty modem is a valid choice that isValidModemName would refuse, so it is let
        // through first.
        if (plain && (text.isEmpty() || isValidModemName(text)))
            send.modem = text;
        else
            refuse(u"modem"_s, text, u"identyfikatorem ani ścieżką D-Bus modemu"_s, send.modem);
    }
    settings.endGroup();
}

// Every group and key the program does not read: most likely a misspelt one.
void reportUnknown(QSettings &settings, const QString &path, QStringList *problems)
{
    if (!problems)
        return;
    // QSettings treats the keys of a [General] section as keys outside any group, so they are
    // reported here as well.
    for (const QString &key : settings.childKeys())
        problems->append(u"%1: %2: nieznany klucz poza grupą; pomijam go."_s.arg(path, key));
    for (const QString &group : settings.childGroups()) {
        const QStringList *known = group == gatewaysGroup ? &gatewayKeys
                                   : group == sendGroup   ? &sendKeys
                                                          : nullptr;
        if (!known) {
            problems->append(u"%1: [%2] nieznana grupa; pomijam ją."_s.arg(path, group));
            continue;
        }
        // The group names were fetched before the loop, so opening a group here does not disturb
        // them; it must be closed again before the next one is opened.
        settings.beginGroup(group);
        for (const QString &key : settings.childKeys()) {
            if (!known->contains(key))
                problems->append(
                    u"%1: [%2] %3: nieznany klucz; pomijam go."_s.arg(path, group, key));
        }
        // A key with a slash in its name, such as plus/x, appears as a subgroup "plus" and is
        // missing from childKeys.
        for (const QString &inner : settings.childGroups())
            problems->append(
                u"%1: [%2] %3/: nieznany klucz; pomijam go."_s.arg(path, group, inner));
        settings.endGroup();
    }
}

} // namespace

Settings readSettings(const QString &path, Settings defaults, QStringList *problems)
{
    if (!QFileInfo::exists(path))
        return defaults;
    QSettings settings(path, QSettings::IniFormat);
    // QSettings does not throw; a file that it cannot open or parse shows only in its status.
    if (settings.status() != QSettings::NoError) {
        if (problems)
            problems->append(
                u"Nie mogę odczytać pliku %1; używam ustawień wbudowanych."_s.arg(path));
        return defaults;
    }
    reportUnknown(settings, path, problems);
    readGateways(settings, path, defaults.gateways, problems);
    readSend(settings, path, defaults.send, problems);
    return defaults;
}

Gateways readGatewaySettings(const QString &path, Gateways defaults, QStringList *problems)
{
    // The whole file is still read, so problems also receives the complaints about [send], though
    // its values are dropped.
    return readSettings(path, {std::move(defaults), {}}, problems).gateways;
}

} // namespace depko
