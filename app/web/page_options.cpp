#include "app/web/page_options.h"

#include "engine/core/numbers.h"

#include <emscripten.h>

// Writes the value of query parameter `name` into `out` (at most `size` bytes with the
// terminating zero); returns its length in bytes, or -1 when the address has no such parameter.
EM_JS(int, wf_query_param, (const char* name, char* out, int size), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v == null) return -1;
    stringToUTF8(v, out, size);
    return lengthBytesUTF8(v);
});

namespace wf::web {

namespace {

bool param(const char* name, std::string& value) {
    std::string buffer(64, '\0');
    int n = wf_query_param(name, buffer.data(), static_cast<int>(buffer.size()));
    if (n >= static_cast<int>(buffer.size())) {
        buffer.assign(static_cast<size_t>(n) + 1, '\0');
        n = wf_query_param(name, buffer.data(), static_cast<int>(buffer.size()));
    }
    if (n < 0) return false;
    value = buffer.substr(0, static_cast<size_t>(n));
    return true;
}

// A switch: absent or 0 is off, 1 is on.
bool flag(const char* name, std::vector<LoadFault>& faults) {
    std::string v;
    if (!param(name, v) || v == "0") return false;
    if (v == "1") return true;
    faults.push_back({std::string("?") + name, 0, "must be 0 or 1, not '" + v + "'"});
    return false;
}

} // namespace

PageOptions readPageOptions(std::vector<LoadFault>& faults) {
    PageOptions o;
    if (param("scene", o.scene) && o.scene.empty()) faults.push_back({"?scene", 0, "names no scene"});
    o.walk = flag("walk", faults);
    if (std::string dt; param("dt", dt)) {
        double seconds = 0;
        if (NumberFault f = readDouble(dt, seconds); f != NumberFault::None)
            faults.push_back({"?dt", 0, std::string(describe(f)) + ": '" + dt + "'"});
        else
            o.dt = seconds;
    }
    o.stats = flag("stats", faults);
    return o;
}

} // namespace wf::web
