#pragma once
// Where the mail goes out: server, port, STARTTLS, user and sender in the
// installation's settings file (group [Mail]); the password only sealed
// there (libsodium secretbox) under a key kept in a file of its own, owner
// only, so the settings file alone never gives the password away.

#include <letters/smtp_mail.h>

#include <optional>
#include <string>

namespace kd::letters {

struct MailSettingsFiles {
    std::string settings;  // the INI file
    std::string key;       // the sealing key (made at the first save)
};

// The files the program uses: the installation's settings file and the
// key beside the user's own configuration.
MailSettingsFiles programMailSettingsFiles();

// The settings stored; a password that cannot be unsealed (no key, another
// key) reads as empty, so the user is asked to type it again.
MailServer loadMailSettings(const MailSettingsFiles& files);
// False with `error` set when the key or the settings cannot be written.
bool saveMailSettings(const MailSettingsFiles& files, const MailServer& server, std::string& error);

// The password sealed under the key file's key (made when missing), as
// base64 text; nullopt when the key cannot be read or made.
std::optional<std::string> sealMailPassword(const std::string& password, const std::string& keyFile);
std::optional<std::string> unsealMailPassword(const std::string& sealed, const std::string& keyFile);

}  // namespace kd::letters
