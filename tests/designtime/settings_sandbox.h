// A private folder for a test's settings: XDG_CONFIG_HOME and HOME point into a fresh
// folder under /tmp while it lives, and are restored (and the folder removed) after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

class SettingsSandbox {
public:
    SettingsSandbox()
    {
        std::string tmpl = "/tmp/vn-settings-XXXXXX";
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        root = tmpl;
        config = root + "/config";
        home = root + "/home";
        std::filesystem::create_directories(home);
        SetEnv("XDG_CONFIG_HOME", config.c_str());
        SetEnv("HOME", home.c_str());
    }
    ~SettingsSandbox()
    {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // Sets (nullptr: removes) a variable, remembering its first value for the end.
    void SetEnv(const char* name, const char* value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A directory under the sandbox; its absolute path.
    std::string MakeDir(const std::string& relative)
    {
        const std::string p = root + "/" + relative;
        std::filesystem::create_directories(p);
        return p;
    }

    std::string root, config, home;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};
