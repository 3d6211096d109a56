// The loader's fast reader for plain YAML against yaml-cpp: whenever the fast reader takes
// a text, its tree must be the one yaml-cpp makes (kinds, texts, quoted flags and lines).
#include "fuzz_support.h"

#include "engine/scene/loader.h"
#include "engine/scene/simple_yaml.h"

#include <cstdio>

namespace {

bool same(const wf::Value& a, const wf::Value& b, bool root) {
    if (a.kind != b.kind || (!root && a.line != b.line)) return false;
    if (a.kind == wf::Value::Kind::Scalar && (a.text != b.text || a.quoted != b.quoted)) return false;
    if (a.items.size() != b.items.size() || a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!same(a.items[i], b.items[i], false)) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].first != b.entries[i].first || !same(a.entries[i].second, b.entries[i].second, false))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = wf::fuzz::bytesOf(data, size);
    wf::Value fast;
    if (!wf::readSimpleYaml(text, fast)) return 0;
    wf::Value full = wf::parseValueText(text, fast.line);
    if (!same(fast, full, true)) {
        std::fprintf(stderr, "the fast reader's tree differs from yaml-cpp's\n");
        __builtin_trap();
    }
    return 0;
}
