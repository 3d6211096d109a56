/*
 * Reads a small subset of YAML by recursive descent and gives up with false as soon as the text
 * leaves it. The text is first split into content lines with their indentation; block() then picks
 * a sequence or a mapping for the current line, and these call each other for nested blocks and
 * inlineValue() for values that end on their line. Block methods share a line cursor and leave it
 * on the first line they did not use, while flow methods move a byte offset within one line. A
 * false at any depth ends the whole read.
 */
#include "engine/scene/simple_yaml.h"

#include <cstring>
#include <vector>

namespace wf {

namespace {

// Anything past this nesting is left to yaml-cpp.
constexpr int kMaxDepth = 64;
// yaml-cpp's simple keys are limited; longer keys are left to it.
constexpr std::size_t kMaxKey = 1024;

// `end` is the offset of the newline or of the text's end, so the newline itself is outside the
// line.
struct Line {
    std::size_t begin, end; // offsets of the line's first character and of its end
    int number;             // 1-based
    int indent;             // leading spaces
};

// The empty word is missing on purpose: empty values are refused before they get here.
bool isNullWord(std::string_view s) {
    return s == "~" || s == "null" || s == "Null" || s == "NULL";
}

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isKeyChar(char c) {
    return isAlnum(c) || c == '_' || c == '-' || c == '.' || c == ' ' || c == '/';
}

// Characters that cannot start a plain scalar (a dash can, before a digit, letter or dot).
bool isIndicator(char c) {
    // strchr would also match a zero byte, but split() has already refused text that holds one.
    return std::strchr("-?:,[]{}#&*!|>'\"%@`", c) != nullptr;
}

class Reader {
  public:
    explicit Reader(std::string_view t) : t_(t) {}

    bool read(Value& out) {
        // Success needs every line used up. If the first line is indented by 2 and a later one by
        // 0, the outer block ends early, lines remain and the read fails.
        if (!split() || lines_.empty()) return false;
        const Line& first = lines_[0];
        if (!block(first.indent, first.begin + first.indent, out, 0)) return false;
        return li_ == lines_.size();
    }

  private:
    // Keeps the lines that hold content; refuses text whose bytes or document markers the
    // simple form does not cover (tabs, carriage returns, control characters, directives).
    bool split() {
        const std::size_t n = t_.size();
        if (n > 0 && static_cast<unsigned char>(t_[0]) >= 0x80) return false; // encoding marks
        std::size_t i = 0;
        int number = 0;
        while (i < n) {
            ++number;
            const std::size_t b = i;
            std::size_t e = b;
            for (; e < n; ++e) {
                const unsigned char ch = static_cast<unsigned char>(t_[e]);
                if (ch == '\n') break;
                // Newline was handled just above, so this also refuses tabs and carriage returns,
                // even inside quotes or comments.
                if (ch < 0x20 || ch == 0x7f) return false;
            }
            std::size_t c = b;
            while (c < e && t_[c] == ' ')
                ++c;
            // Blank and comment lines are dropped here, but `number` has counted them, so later
            // values keep their true line.
            if (c < e && t_[c] != '#') {
                // Only matters at column 0. The test is by prefix, so "---x" is refused too.
                if (c == b && (t_.compare(b, 3, "---") == 0 || t_.compare(b, 3, "...") == 0 || t_[b] == '%'))
                    return false;
                lines_.push_back({b, e, number, static_cast<int>(c - b)});
            }
            i = e + 1;
        }
        return true;
    }

    // "- a" and a lone "-" are sequence dashes; "-5" is not. The caller must pass p < end.
    bool dashAt(std::size_t p, std::size_t end) const {
        return t_[p] == '-' && (p + 1 == end || t_[p + 1] == ' ');
    }

    // A plain key at p followed by ':' and a space or the line's end; ke gets the colon.
    bool keyAt(std::size_t p, std::size_t end, std::size_t& ke) const {
        if (!(isAlnum(t_[p]) || t_[p] == '_')) return false;
        for (std::size_t i = p + 1; i < end; ++i) {
            const char ch = t_[i];
            if (ch == ':') {
                // "a:b" is not a key here, as the colon has neither a space nor the line's end
                // after it.
                if (i + 1 != end && t_[i + 1] != ' ') return false;
                if (t_[i - 1] == ' ' || i - p > kMaxKey || isNullWord(t_.substr(p, i - p))) return false;
                ke = i;
                return true;
            }
            if (!isKeyChar(ch)) return false;
        }
        return false;
    }

    // Spaces to the line's end, or spaces and then a comment.
    bool restIsEmpty(std::size_t p, std::size_t end) const {
        const std::size_t start = p;
        while (p < end && t_[p] == ' ')
            ++p;
        // A '#' needs a space before it to start a comment, so a '#' glued to a closing quote
        // makes the rest of the line not empty.
        return p == end || (t_[p] == '#' && p > start);
    }

    void skipSpaces(std::size_t& p, std::size_t end) const {
        while (p < end && t_[p] == ' ')
            ++p;
    }

    bool plainStart(std::size_t p, std::size_t end) const {
        const char c = t_[p];
        // Lets "-5" and "-.5" start a scalar, but not a lone dash or "- x".
        if (c == '-') return p + 1 < end && (isAlnum(t_[p + 1]) || t_[p + 1] == '.');
        return !isIndicator(c);
    }

    static void scalar(Value& out, std::string_view text, int line, bool quoted) {
        out.line = line;
        // Only plain words turn into null; a quoted "null" stays text.
        if (!quoted && isNullWord(text)) {
            out.kind = Value::Kind::Null;
            return;
        }
        out.kind = Value::Kind::Scalar;
        out.text.assign(text);
        out.quoted = quoted;
    }

    // A block node whose first character is at p on the current line (column col, the
    // line's indentation): a sequence or a mapping.
    bool block(int col, std::size_t p, Value& out, int depth) {
        // The root is at depth 0, so depth 64 is still read and 65 gives up; this bounds the
        // recursion.
        if (depth > kMaxDepth) return false;
        const Line& l = lines_[li_];
        if (dashAt(p, l.end)) return sequence(col, out, depth);
        std::size_t ke;
        if (keyAt(p, l.end, ke)) return mapping(col, p, out, depth);
        return false; // a scalar on a line of its own may run on over lines
    }

    // `col` is the column of the dashes, and li_ must be on a line with a dash there.
    bool sequence(int col, Value& out, int depth) {
        out.kind = Value::Kind::List;
        out.line = lines_[li_].number;
        for (;;) {
            const Line& l = lines_[li_];
            const std::size_t p = l.begin + col;
            std::size_t q = p + 1;
            skipSpaces(q, l.end);
            // Empty items, items holding just a comment and a dash after a dash are not covered.
            if (q == l.end || t_[q] == '#' || dashAt(q, l.end)) return false;
            Value item;
            std::size_t ke;
            if (keyAt(q, l.end, ke)) {
                // The item's keys line up with its first key, not with the dash: for "- a: 1" at
                // column 0, p is 0 and q is 2, so the mapping's column is 2 and its next key must
                // be indented by 2. mapping() moves li_ itself, unlike inlineValue() below.
                if (!mapping(col + static_cast<int>(q - p), q, item, depth + 1)) return false;
            } else {
                if (!inlineValue(q, l.end, l.number, item, depth + 1)) return false;
                ++li_;
            }
            out.items.push_back(std::move(item));
            if (li_ == lines_.size()) return true;
            const Line& next = lines_[li_];
            // A shallower line belongs to an enclosing block, which checks it against its own
            // column. A deeper one, or one at this column without a dash, fits nowhere.
            if (next.indent < col) return true;
            if (next.indent > col || !dashAt(next.begin + col, next.end)) return false;
        }
    }

    // `p` is passed apart from `col` because the first key may follow a dash, where the line's
    // indentation does not lead to it.
    bool mapping(int col, std::size_t p, Value& out, int depth) {
        out.kind = Value::Kind::Map;
        out.line = lines_[li_].number;
        for (;;) {
            const Line& l = lines_[li_];
            std::size_t ke;
            if (!keyAt(p, l.end, ke)) return false;
            std::string key(t_.substr(p, ke - p));
            std::size_t q = ke + 1;
            Value val;
            if (restIsEmpty(q, l.end)) {
                // The value is the block on the following, deeper lines.
                if (++li_ == lines_.size()) return false;
                const Line& next = lines_[li_];
                // A sequence level with its key is refused here as well: the block must be
                // strictly deeper.
                if (next.indent <= col) return false;
                if (!block(next.indent, next.begin + next.indent, val, depth + 1)) return false;
            } else {
                skipSpaces(q, l.end);
                if (!inlineValue(q, l.end, l.number, val, depth + 1)) return false;
                ++li_;
            }
            // Entries keep the order of the text, and a repeated key is added as another entry.
            out.entries.emplace_back(std::move(key), std::move(val));
            if (li_ == lines_.size()) return true;
            const Line& next = lines_[li_];
            if (next.indent < col) return true;
            if (next.indent > col) return false;
            p = next.begin + col;
        }
    }

    // A value that fills the rest of a line in block context.
    bool inlineValue(std::size_t p, std::size_t end, int line, Value& out, int depth) {
        const char c = t_[p];
        if (c == '[' || c == '{' || c == '"' || c == '\'') {
            // flowItem() moves p past the closing bracket or quote, so just spaces or a comment
            // may follow.
            if (!flowItem(p, end, line, out, depth)) return false;
            return restIsEmpty(p, end);
        }
        if (!plainStart(p, end)) return false;
        std::size_t last = p;
        for (std::size_t e = p; e < end; ++e) {
            const char ch = t_[e];
            // Refuses "b: c" as a value, while "12:30" passes because no space follows its colon.
            if (ch == ':' && (e + 1 == end || t_[e + 1] == ' ')) return false;
            if (ch == '#' && t_[e - 1] == ' ') break;
            // `last` trails the final non-space character, so "red  # x" gives "red" and spaces
            // inside the text are kept.
            if (ch != ' ') last = e + 1;
        }
        scalar(out, t_.substr(p, last - p), line, false);
        return true;
    }

    bool quoted(std::size_t& p, std::size_t end, int line, Value& out) {
        const char q = t_[p];
        std::string text;
        std::size_t i = p + 1;
        for (;;) {
            if (i >= end) return false; // runs on over lines
            const char ch = t_[i];
            if (ch == q) {
                // Two single quotes in a row stand for one: 'it''s' gives it's.
                if (q == '\'' && i + 1 < end && t_[i + 1] == '\'') {
                    text += '\'';
                    i += 2;
                    continue;
                }
                break;
            }
            if (q == '"' && ch == '\\') return false; // escapes are left to yaml-cpp
            text += ch;
            ++i;
        }
        p = i + 1;
        out.line = line;
        out.kind = Value::Kind::Scalar;
        out.text = std::move(text);
        out.quoted = true;
        return true;
    }

    // One item of a flow list or one value of a flow map; p moves past it.
    bool flowItem(std::size_t& p, std::size_t end, int line, Value& out, int depth) {
        if (depth > kMaxDepth) return false;
        const char c = t_[p];
        if (c == '[') return flowList(p, end, line, out, depth);
        if (c == '{') return flowMap(p, end, line, out, depth);
        if (c == '"' || c == '\'') return quoted(p, end, line, out);
        if (!plainStart(p, end)) return false;
        std::size_t last = p, e = p;
        for (; e < end; ++e) {
            const char ch = t_[e];
            if (ch == ',' || ch == ']' || ch == '}') break;
            // Stricter than in block context: "12:30" and "a#b" are refused inside brackets.
            if (ch == ':' || ch == '#' || ch == '?' || ch == '[' || ch == '{') return false;
            if (ch != ' ') last = e + 1;
        }
        // The item must meet a comma or closing bracket on the same line.
        if (e == end) return false;
        scalar(out, t_.substr(p, last - p), line, false);
        // Stops on the delimiter, which the calling list or map checks and consumes.
        p = e;
        return true;
    }

    bool flowList(std::size_t& p, std::size_t end, int line, Value& out, int depth) {
        out.kind = Value::Kind::List;
        out.line = line;
        ++p;
        skipSpaces(p, end);
        if (p < end && t_[p] == ']') {
            ++p;
            return true;
        }
        for (;;) {
            if (p >= end) return false;
            Value item;
            // Nested lists and maps come back through flowItem(), whose depth check bounds them
            // too.
            if (!flowItem(p, end, line, item, depth + 1)) return false;
            out.items.push_back(std::move(item));
            skipSpaces(p, end);
            if (p >= end) return false;
            if (t_[p] == ']') {
                ++p;
                return true;
            }
            if (t_[p] != ',') return false;
            ++p;
            skipSpaces(p, end);
            if (p < end && t_[p] == ']') return false; // a trailing comma
        }
    }

    bool flowMap(std::size_t& p, std::size_t end, int line, Value& out, int depth) {
        out.kind = Value::Kind::Map;
        out.line = line;
        ++p;
        skipSpaces(p, end);
        if (p < end && t_[p] == '}') {
            ++p;
            return true;
        }
        for (;;) {
            if (p >= end || !(isAlnum(t_[p]) || t_[p] == '_')) return false;
            std::size_t k = p;
            while (k < end && t_[k] != ':') {
                if (!isKeyChar(t_[k])) return false;
                ++k;
            }
            // The colon needs a space after it and none before it, so "{a: 1}" is read and "{a:1}"
            // is not.
            if (k + 1 >= end || t_[k + 1] != ' ' || t_[k - 1] == ' ' || k - p > kMaxKey) return false;
            std::string_view key = t_.substr(p, k - p);
            if (isNullWord(key)) return false;
            p = k + 1;
            skipSpaces(p, end);
            if (p >= end || t_[p] == ',' || t_[p] == '}') return false; // an empty value
            Value val;
            if (!flowItem(p, end, line, val, depth + 1)) return false;
            out.entries.emplace_back(std::string(key), std::move(val));
            skipSpaces(p, end);
            if (p >= end) return false;
            if (t_[p] == '}') {
                ++p;
                return true;
            }
            if (t_[p] != ',') return false;
            ++p;
            skipSpaces(p, end);
            if (p < end && t_[p] == '}') return false; // a trailing comma
        }
    }

    // A view, not a copy: the text must outlive the reader, and the offsets in lines_ index into
    // it.
    std::string_view t_;
    std::vector<Line> lines_;
    std::size_t li_ = 0;
};

} // namespace

bool readSimpleYaml(std::string_view text, Value& out) {
    Reader r(text);
    // Filled apart from `out`, so a read that fails halfway does not leave a partial tree there.
    Value v;
    if (!r.read(v)) return false;
    out = std::move(v);
    return true;
}

} // namespace wf
