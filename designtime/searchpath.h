// The designer's per-user settings and the library search path kept in them.
//
// A settings key ("Software\Velmont\Designer\Library") is a file of named values under
// the user's configuration folder: $XDG_CONFIG_HOME (or ~/.config) / velmont /
// Software / Velmont / Designer / Library.conf. Files are written whole, through a
// temporary file in the same folder that replaces the old one, readable by the user
// alone. The search path is one value: directories separated by ";".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "designtime/designintf.h"

namespace designtime {

// A settings file that cannot be found, read or written, or a key that names no
// place inside the settings folder.
class ESettingsError : public EDesignError {
public:
    using EDesignError::EDesignError;
};

// A settings file holds at most this many bytes; a larger one is refused unread.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// The user's home folder: $HOME when it is absolute, else the password database's.
// Raises ESettingsError when neither gives one.
std::string UserHomeFolder();

// The folder all settings files live under: $XDG_CONFIG_HOME/velmont when that is an
// absolute path, else $HOME/.config/velmont. Raises ESettingsError without either.
std::string SettingsRoot();

// The file of a key: its parts (split at "\") become folders below SettingsRoot() and
// the last part the file name with ".conf". Raises ESettingsError for a key that would
// leave the folder or cannot be a file name: empty, a leading "\", an empty part, "."
// or "..", a "/" or a control character in a part.
std::string SettingsFileForKey(const std::string& key);

// The named values of one key, in the order of the file.
class TSettingsFile {
public:
    explicit TSettingsFile(std::string path) : FPath(std::move(path)) {}

    // Reads the file; a missing file is an empty one. Raises ESettingsError for a file
    // that cannot be read, is too large or is malformed (the message gives the line).
    void Load();
    // Writes every value: a temporary file beside the old one, synced, then renamed
    // over it (folders made as needed, 0700; the file 0600). On failure the old file
    // stays as it was and the temporary file is gone; raises ESettingsError.
    void Save() const;

    bool ValueExists(const std::string& name) const;
    // "" when there is no such value.
    std::string ReadString(const std::string& name) const;
    // Adds or replaces; names are compared exactly. Raises ESettingsError for a name
    // that is empty or holds "=", and for a control character in the name or value.
    void WriteString(const std::string& name, const std::string& value);

    const std::string& Path() const { return FPath; }
    const std::vector<std::pair<std::string, std::string>>& Values() const { return FValues; }

private:
    std::string FPath;
    std::vector<std::pair<std::string, std::string>> FValues;
};

inline constexpr char kSearchPathSeparator = ';';

// The pieces between separators, empty pieces dropped.
std::vector<std::string> SplitSearchPath(const std::string& value);
// The entries with a separator between each two; no entries give "".
std::string JoinSearchPath(const std::vector<std::string>& entries);

// An entry as the search path may hold it: an absolute directory that exists, written
// without "." and ".." parts or a trailing "/". A relative entry is taken from Base
// (an absolute folder the caller chooses; the process's current directory is never
// used). Raises EDesignError with a message for the user for an entry that is empty,
// holds the separator or a control character, or names no existing directory.
std::string NormaliseSearchPathEntry(const std::string& entry, const std::string& base);

// The library settings of a designer: the key BaseKey + "\Library".
class TLibrarySettings {
public:
    explicit TLibrarySettings(const std::string& baseKey);

    // The value "Search Path" when the file has it, else "SearchPath", else "".
    std::string ReadSearchPath() const;
    // Writes the value under the name the file has ("Search Path" when it has that,
    // else "SearchPath"), keeping every other value.
    void WriteSearchPath(const std::string& value) const;
    // The name a value is read from and written to in the file as it is now.
    std::string SearchPathName() const;

    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
};

} // namespace designtime
