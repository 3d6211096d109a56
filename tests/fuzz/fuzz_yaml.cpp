// The loader's fast reader for content YAML against yaml-cpp: whenever it takes a text, its
// tree must be the one yaml-cpp makes (kinds, texts, quoted flags and lines).
#include "fuzz_support.h"

#include "engine/scene/loader.h"

#include <cstdio>

#include "engine/scene/fast_yaml.h"

namespace {

bool same(const wf::Value& a, const wf::Value& b, bool root) {
    if (a.kind != b.kind || (!root && a.line != b.line)) return false;
    if (a.kind == wf::Value::Kind::Scalar && (a.text != b.text || a.quoted != b.quoted)) return false;
    if (a.items.size() != b.items.size() || a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!same(a.items[i], b.items[i], false)) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].first != b.entries[i].first ||
            !same(a.entries[i].second, b.entries[i].second, false))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = wf::fuzz::bytesOf(data, size);
    wf::Value fast, full;
    if (!wf::readFastYaml(text, fast)) return 0;
    if (!wf::readYamlCpp(text, full) || !same(fast, full, true)) {
        std::fprintf(stderr, "readFastYaml: the tree differs from yaml-cpp's\n");
        __builtin_trap();
    }
    return 0;
}
