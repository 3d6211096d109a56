// The YAML reader on any bytes: it never crashes, and every line it names, of a value or of
// a fault, is a line of the text (the root of a text with no document has line 0).
#include "fuzz_support.h"

#include "engine/scene/yaml_reader.h"
#include "support/value_lines.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = wf::fuzz::bytesOf(data, size);
    const int lines = wf::yamlLineAt(text, text.size());
    wf::Value v;
    wf::YamlFault fault;
    if (wf::readYaml(text, v, fault)) {
        if (v.line == 0 ? !v.isNull() : !wf::test::linesWithin(v, lines)) {
            std::fprintf(stderr, "readYaml: a value's line is not one of the text's %d\n", lines);
            __builtin_trap();
        }
    } else if (fault.line < 1 || fault.line > lines || fault.message.empty()) {
        std::fprintf(stderr, "readYaml: fault on line %d of %d: '%s'\n", fault.line, lines,
                     fault.message.c_str());
        __builtin_trap();
    }
    return 0;
}
