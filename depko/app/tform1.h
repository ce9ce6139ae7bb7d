// SPDX-License-Identifier: MIT
#pragma once

#include "core/contactbook.h"
#include "core/exchange.h"
#include "core/gatewaysettings.h"
#include "core/modemroute.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace depko {

class ContactDropDown;
class HttpClient;
class LimitedMemo;
class NumberField;
class SecretPanel;
class TProImage;

// The one window of the SMS sender. Its state is its controls plus the few program-wide values
// below; each command is one handler named after its control and event.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // What the window takes from outside, so a test can put loopback servers, a fixed address
    // and its own answers in place of the real ones.
    struct Environment
    {
        Gateways gateways;
        SendSettings send;
        // The bus of the modem service (the system bus), connected on the first modem send.
        std::function<QDBusConnection()> modemBus;
        std::chrono::milliseconds modemDeadline = ModemRoute::defaultDeadline;
        // One step of the scrolling credits.
        std::chrono::milliseconds creditsInterval{60};
        // The machine's primary local IPv4 address; nothing when the reading fails.
        std::function<std::optional<QString>()> localAddress;
        // The confirmation box: true for Yes.
        std::function<bool(const QString &question)> confirm;
        QString bookPath;
    };
    static Environment defaultEnvironment();

    explicit TForm1(Environment environment, QWidget *parent = nullptr);
    ~TForm1() override;

    // Program-wide values.
    const QByteArray &networkKey() const { return NetworkKey; }
    int charBudget() const;
    bool isOnline() const { return OnlineFlag; }
    HttpClient &client() { return *SSMS; }
    const ContactBook &contactBook() const { return m_contactBook; }
    const QString &bookPath() const { return m_environment.bookPath; }

    // Handlers.
    void FormCreate();
    void SMSWyslijClick();
    void SMSTelefonChange();
    void SMSDoClick();
    void SMSZapiszClick();
    void SMSSkasujClick();
    void SMSMemoChange();
    void SMSWyczyscClick();
    void SMSDataTimeClick();
    void IPStatusChanged(bool online, const QString &address);
    // One reading of the connection watch (the tick of `IP`).
    void watchConnection();
    void SSMSStatus(const QString &text);
    void ProImage1Click();
    void SecretPanel1Click();

    // Controls.
    SecretPanel *SecretPanel1;
    TProImage *ProImage1;
    QLabel *SMSKOM;
    ContactDropDown *SMSDo;
    QPushButton *SMSZapisz;
    QLabel *Label36;
    QLineEdit *SMSOd;
    QLabel *Label35;
    NumberField *SMSTelefon;
    QPushButton *SMSSkasuj;
    QCheckBox *SMSDataTime;
    QDateEdit *SMSData;
    QDateTimeEdit *SMSCzas;
    QPushButton *SMSWyczysc;
    LimitedMemo *SMSMemo;
    QFrame *Bevel13;
    QLabel *SMSIle;
    QLabel *SMSZnaki;
    QPushButton *SMSWyslij;
    QTimer *IP;
    HttpClient *SSMS;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // The date field's calendar is built when it first pops up, not with the window.
    void prepareCalendar();
    bool isOnCalendarButton(const QPoint &position) const;
    void openCalendar();
    void setTabOrder();
    void connectHandlers();
    void setStatus(const QString &text, const QString &why = {});
    void setStatus(const QByteArray &text, const QString &why = {});
    // The send command when the modem is the route.
    void sendThroughModem();
    void bringForward();
    SendFields readFields() const;
    QByteArray memoText() const;
    void setNumberField(const QString &number);
    bool writeContactBook();

    Environment m_environment;
    QByteArray NetworkKey;
    ContactBook m_contactBook; // ContactBook, the program-wide book
    bool OnlineFlag = false;
    bool m_calendarReady = false;
    ModemRoute *m_modem = nullptr; // made on the first modem send
};

} // namespace depko
