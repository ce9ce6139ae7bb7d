// SPDX-License-Identifier: MIT
#include "gatewaysettings.h"

#include "gatewaysettings_defaults.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace depko {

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
    static const QRegularExpression form(
        uR"(^(?:(\[[0-9A-Fa-f:.]+\])|([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*))(?::([0-9]{1,5}))?$)"_s);
    if (host.size() > 255)
        return false;
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(host));
    if (!match.hasMatch())
        return false;
    if (match.hasCaptured(1)) {
        const QString inside = match.captured(1).mid(1, match.capturedLength(1) - 2);
        if (QHostAddress(inside).protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    }
    if (match.hasCaptured(3)) {
        const int port = match.captured(3).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    return true;
}

bool isValidMailAddress(QByteArrayView address)
{
    static const QRegularExpression form(
        uR"(^[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9](?:[A-Za-z0-9.-]{0,253}[A-Za-z0-9])?$)"_s);
    return form.match(QString::fromLatin1(address)).hasMatch();
}

Gateways readGatewaySettings(const QString &path, Gateways defaults, QStringList *problems)
{
    if (!QFileInfo::exists(path))
        return defaults;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        if (problems)
            problems->append(u"Nie mogę odczytać pliku %1; używam bramek wbudowanych."_s.arg(path));
        return defaults;
    }
    settings.beginGroup(u"gateways"_s);
    struct Key
    {
        QString name;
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
        const QVariant value = settings.value(key.name);
        // A value with a comma reads as a list: never a host or an address.
        const QString text = value.typeId() == QMetaType::QString
                                 ? value.toString()
                                 : value.toStringList().join(u", "_s);
        const QByteArray bytes = text.toLatin1();
        const bool valid = value.typeId() == QMetaType::QString &&
                           QString::fromLatin1(bytes) == text &&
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
    return defaults;
}

} // namespace depko
