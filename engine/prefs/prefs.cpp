#include "engine/prefs/prefs.h"

#include "engine/core/engine.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace wf {

namespace fs = std::filesystem;

std::string Prefs::open() {
    values_.clear();
    dirty_ = false;
    if (path_.empty() || !fs::exists(path_)) return "";
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    try {
        auto j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        std::map<std::string, int> v;
        for (auto& [k, val] : j.items()) {
            if (!val.is_number_integer()) throw std::runtime_error("value of '" + k + "' is not an integer");
            v[k] = val.get<int>();
        }
        values_ = std::move(v);
        return "";
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Keep the damaged file for the user instead of overwriting it.
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(aside); ++n)
        aside = path_ + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    return "Preferences file " + path_ + " could not be read (" + why + "); kept as " + aside +
           ", starting empty";
}

int Prefs::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

void Prefs::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Prefs::save() {
    write();
}

void Prefs::flushIfChanged() {
    if (dirty_) write();
}

void Prefs::write() {
    dirty_ = false;
    if (path_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_)
        j[k] = v;
    std::string text = j.dump() + "\n";
    fs::path target(path_);
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
    }
    std::string tmp = path_ + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    std::fclose(f);
    if (!ok) {
        std::remove(tmp.c_str());
        return;
    }
    std::rename(tmp.c_str(), path_.c_str());
}

namespace prefs {
int getInt(const std::string& key, int def) {
    return Engine::current().prefs().getInt(key, def);
}
void setInt(const std::string& key, int value) {
    Engine::current().prefs().setInt(key, value);
}
bool hasKey(const std::string& key) {
    return Engine::current().prefs().hasKey(key);
}
void deleteAll() {
    Engine::current().prefs().deleteAll();
}
void save() {
    Engine::current().prefs().save();
}
} // namespace prefs

} // namespace wf
