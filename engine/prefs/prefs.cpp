#include "engine/prefs/prefs.h"

#include "engine/core/context.h"
#include "engine/core/numbers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace wf {

namespace fs = std::filesystem;

namespace {
// A store of a few integers is a few kilobytes: anything much larger, or nested, is damage
// (or an attack), and is refused before it is parsed.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 2;

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int jsonDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The file a path names, through any symbolic links (which a save writes through, so a
// linked file gets the progress): a path that is not a link is itself.
fs::path resolveLinks(fs::path p) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// Temporary files are named by the writing process and a count, so that writers never share
// one: "<file>.tmp-<pid>-<n>".
std::string tempPrefix(const fs::path& target) {
    return target.filename().string() + ".tmp";
}

// Leftovers of writers that were killed: temporary files of processes that are gone (and
// the single name older versions used).
void removeLeftovers(const fs::path& target) {
    std::error_code ec;
    std::string prefix = tempPrefix(target);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name == prefix) {
            fs::remove(e.path(), ec);
            continue;
        }
        if (name.rfind(prefix + "-", 0) != 0) continue;
        std::string_view pidText = std::string_view(name).substr(prefix.size() + 1);
        pidText = pidText.substr(0, pidText.find('-'));
        long long pid = 0;
        if (readInteger(pidText, 1, INT_MAX, pid) == NumberFault::None && pid != ::getpid() &&
            ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(e.path(), ec);
    }
}

// The file holds integers: a number written with a fraction or an exponent is not one, even
// when whole. The JSON reader keeps integers exact in 64 bits, reads one past those as a
// double, and one past a double's range as infinity.
NumberFault int32Of(const nlohmann::json& val) {
    auto inRange = [](bool in) { return in ? NumberFault::None : NumberFault::OutOfRange; };
    if (val.is_number_unsigned()) return inRange(val.get<std::uint64_t>() <= INT_MAX);
    if (val.is_number_integer()) {
        auto n = val.get<std::int64_t>();
        return inRange(n >= INT_MIN && n <= INT_MAX);
    }
    if (val.is_number_float() && !(std::abs(val.get<double>()) <= INT_MAX)) return NumberFault::OutOfRange;
    return NumberFault::NotANumber;
}
} // namespace

std::string Prefs::open() {
    values_.clear();
    dirty_ = false;
    writable_ = true;
    failing_ = false;
    lastWriteError_.clear();
    if (path_.empty()) return "";
    std::error_code ec;
    auto st = fs::status(path_, ec);
    if (!fs::exists(st)) return "";
    if (!fs::is_regular_file(st)) {
        // A folder or a device (say /dev/null) is never moved aside nor replaced.
        writable_ = false;
        return "Preferences file " + path_ +
               " is not a regular file; starting empty, and nothing will be saved";
    }
    std::uintmax_t bytes = fs::file_size(path_, ec);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    if (in && !ec && bytes <= kMaxFileBytes) ss << in.rdbuf();
    if (!in || in.bad()) {
        // Unreadable is not damaged: keep it where it is, and never write over it.
        writable_ = false;
        return "Preferences file " + path_ + " cannot be opened (" + std::strerror(errno) +
               "); starting empty, and nothing will be saved";
    }
    std::string why;
    try {
        if (ec || bytes > kMaxFileBytes) throw std::runtime_error("larger than 1 MB");
        if (jsonDepth(ss.str()) > kMaxDepth) throw std::runtime_error("nested too deeply");
        auto j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        std::map<std::string, int> v;
        for (auto& [k, val] : j.items()) {
            NumberFault f = int32Of(val);
            if (f != NumberFault::None)
                throw std::runtime_error(
                    "value of '" + k + "' is not an integer of 32 bits" +
                    (f == NumberFault::OutOfRange ? std::string(" (") + describe(f) + ")" : ""));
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
    fs::rename(path_, aside, ec);
    if (ec) {
        // Writing now would replace the only copy: keep this run's changes in memory.
        writable_ = false;
        return "Preferences file " + path_ + " could not be read (" + why + ") nor kept aside (" +
               ec.message() + "); left as it is, starting empty, and nothing will be saved";
    }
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

namespace {

// Writes all of `text` to a file made new here, flushed to the disk; "" or what went wrong.
// Never opened through a name that exists (a link would be followed).
std::string writeDurably(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        // A leftover of a killed process that had this one's number: a link or a file,
        // removing the name touches nothing else.
        ::unlink(path.c_str());
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0) return std::strerror(errno);
    std::string err;
    for (std::size_t done = 0; done < text.size() && err.empty();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            err = std::strerror(errno);
        else if (n == 0)
            err = "nothing written";
    }
    if (err.empty() && ::fsync(fd) != 0) err = std::strerror(errno);
    if (::close(fd) != 0 && err.empty()) err = std::strerror(errno);
    return err;
}

// Makes a rename in `folder` durable: without it a power cut may forget the new name.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // some file systems cannot: the rename itself is still atomic
    ::close(fd);
}

} // namespace

void Prefs::write() {
    dirty_ = false;
    if (path_.empty() || !writable_) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_)
        j[k] = v;
    std::string text = j.dump() + "\n";
    fs::path target = resolveLinks(path_);
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
    }
    // The new content goes to a temporary file of this writer's own beside the old one and
    // replaces it by a rename, so the file holds the old or the new content at every
    // moment, whatever number of processes write it.
    static std::atomic<unsigned long> writes{0};
    fs::path tmpPath = target;
    tmpPath.replace_filename(tempPrefix(target) + "-" + std::to_string(::getpid()) + "-" +
                             std::to_string(++writes));
    std::string tmp = tmpPath.string();
    std::string err = writeDurably(tmp, text);
    if (err.empty() && std::rename(tmp.c_str(), target.c_str()) != 0) err = std::strerror(errno);
    if (!err.empty()) {
        ::unlink(tmp.c_str());
        lastWriteError_ = "Preferences could not be saved to " + path_ + " (" + err +
                          "); the saved file is left as it was, and the game goes on";
        // Once per run of failures, not once a frame.
        if (Context* c = Context::currentOrNull(); !failing_ && c && c->find<Prefs>() == this)
            c->warning(lastWriteError_);
        failing_ = true;
        return;
    }
    failing_ = false;
    lastWriteError_.clear();
    syncFolder(target.parent_path());
    removeLeftovers(target);
}

namespace prefs {
int getInt(const std::string& key, int def) {
    return Context::current().get<Prefs>().getInt(key, def);
}
void setInt(const std::string& key, int value) {
    Context::current().get<Prefs>().setInt(key, value);
}
bool hasKey(const std::string& key) {
    return Context::current().get<Prefs>().hasKey(key);
}
void deleteAll() {
    Context::current().get<Prefs>().deleteAll();
}
void save() {
    Context::current().get<Prefs>().save();
}
} // namespace prefs

} // namespace wf
