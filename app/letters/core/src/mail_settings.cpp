/*
 * Stores the mail server's settings in one group of an INI file, with the password sealed by
 * libsodium's secretbox under a key from a separate file. Saving seals first and makes the key if
 * there is none; loading only reads a key that exists. A sealed password is the base64 text of
 * nonce, authentication tag and encrypted bytes, in that order, and sealMailPassword and
 * unsealMailPassword must agree on this layout.
 */
#include <letters/mail_settings.h>

#include <kd/data/databases.h>
#include <kd/data/settings_file.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sodium.h>

namespace kd::letters {

namespace {

const char* const kMsetGroup = "Mail";

bool msetSodiumReady()
{
    // sodium_init gives 1 when the library was already set up, so only a negative result is a
    // failure. The static runs it once and keeps the answer.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key, made (owner-only from its first byte) when there is none.
std::optional<QByteArray> msetKey(const std::string& keyFile, bool make)
{
    const QString path = QString::fromStdString(keyFile);
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray key = f.readAll();
        // A key file of the wrong length is refused, not replaced, even when a key may be made: a
        // new key could not open a password sealed under the old one.
        if (key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;
        return key;
    }
    // Callers that only want to open a password stop here when there is no key file.
    if (!make || !msetSodiumReady()) return std::nullopt;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<std::size_t>(key.size()));
    // Comes before the open, so a refusal ends the work with no key written.
    if (!data::keepSettingsFilePrivate(keyFile)) return std::nullopt;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure; otherwise a password would be sealed under a key that
    // cannot be read back.
    if (f.write(key) != key.size()) return std::nullopt;
    return key;
}

}  // namespace

MailSettingsFiles programMailSettingsFiles()
{
    MailSettingsFiles files;
    files.settings = data::installationSettingsFile(data::programFolder());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The key is kept in the user's configuration folder, apart from the settings, so a copy of
    // the settings file alone does not open the password.
    files.key = QDir(config).filePath(QStringLiteral("KalvoDunet/mail.key")).toStdString();
    return files;
}

std::optional<std::string> sealMailPassword(const std::string& password, const std::string& keyFile)
{
    if (!msetSodiumReady()) return std::nullopt;
    const auto key = msetKey(keyFile, true);
    if (!key) return std::nullopt;
    // Room for 24 bytes of nonce, 16 of tag and the password itself: eight characters make 48
    // bytes, or 64 in base64.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A fresh nonce for each sealing, as secretbox must not use one twice under the same key. The
    // same password therefore looks different each time it is saved.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(password.data()),
                          password.size(), nonce, reinterpret_cast<const unsigned char*>(key->constData()));
    return out.toBase64().toStdString();
}

std::optional<std::string> unsealMailPassword(const std::string& sealed, const std::string& keyFile)
{
    if (!msetSodiumReady()) return std::nullopt;
    const auto key = msetKey(keyFile, false);
    if (!key) return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(QByteArray::fromStdString(sealed));
    const int head = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Keeps the subtraction below from going under zero. A box of exactly this length is an empty
    // password.
    if (box.size() < head) return std::nullopt;
    std::string plain(static_cast<std::size_t>(box.size() - head), '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // Checks the tag before it decrypts, so a wrong key or an altered text ends in no password and
    // not in garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(key->constData())) != 0)
        return std::nullopt;
    return plain;
}

MailServer loadMailSettings(const MailSettingsFiles& files)
{
    MailServer s;
    QSettings ini(QString::fromStdString(files.settings), QSettings::IniFormat);
    ini.beginGroup(kMsetGroup);
    s.host = ini.value("Server").toString().toStdString();
    // The defaults for port and StartTLS apply only where the file lacks the entry.
    s.port = ini.value("Port", 587).toInt();
    s.startTls = ini.value("StartTLS", true).toBool();
    s.user = ini.value("User").toString().toStdString();
    s.from = ini.value("From").toString().toStdString();
    const std::string sealed = ini.value("Password").toString().toStdString();
    ini.endGroup();
    // A password that cannot be opened is left empty, and the other settings still load.
    if (!sealed.empty()) s.password = unsealMailPassword(sealed, files.key).value_or(std::string());
    return s;
}

bool saveMailSettings(const MailSettingsFiles& files, const MailServer& server, std::string& error)
{
    std::string sealed;
    // An empty password is stored as an empty entry and needs no key. Sealing comes before the
    // settings file is touched, so a failure here leaves the earlier settings as they were.
    if (!server.password.empty()) {
        const auto s = sealMailPassword(server.password, files.key);
        if (!s) {
            error = "The mail password could not be sealed: the key file " + files.key + " cannot be written.";
            return false;
        }
        sealed = *s;
    }
    data::keepSettingsFilePrivate(files.settings);
    QSettings ini(QString::fromStdString(files.settings), QSettings::IniFormat);
    ini.beginGroup(kMsetGroup);
    ini.setValue("Server", QString::fromStdString(server.host));
    ini.setValue("Port", server.port);
    ini.setValue("StartTLS", server.startTls);
    ini.setValue("User", QString::fromStdString(server.user));
    ini.setValue("From", QString::fromStdString(server.from));
    ini.setValue("Password", QString::fromStdString(sealed));
    ini.endGroup();
    // Writes now, so that the status below can tell of a failure; left to the destructor, the
    // write would come after the result was decided.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        error = "The mail settings could not be written to " + files.settings + ".";
        return false;
    }
    return true;
}

}  // namespace kd::letters
