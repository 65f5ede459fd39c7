/*
 * Turns XML property-list text into a Value tree in one expat pass. parsePlist hands the whole
 * buffer to the parser, whose callbacks share one PlistBuilder through the user-data pointer.
 * onStart checks that an element may stand where it does and pushes a Frame, onText fills scalar
 * frames, and onEnd pops the frame and attaches the finished value to the one beneath. Containers
 * are attached when they close, so values travel from the leaves up to `root`. The first error
 * stops the parse and is reported with its line.
 */
#include "engine/scene/SpriteSheetPlist.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// One open container (dict or array) or scalar element.
struct Frame {
    std::string element;
    Value value;           // the container being filled
    std::string key;       // dict: key waiting for its value
    bool hasKey = false;
    std::string text;      // scalar elements: their character data
};

struct PlistBuilder {
    XML_Parser parser = nullptr;
    std::vector<Frame> stack;
    Value root;
    bool sawPlist = false, sawRoot = false;
    std::string error;

    // Keeps the first message. Expat can still deliver some callbacks after XML_StopParser, such
    // as the end of an empty element, so onStart, onEnd and onText return at once when `error` is
    // set.
    void fail(std::string what) {
        if (error.empty()) error = std::move(what);
        XML_StopParser(parser, XML_FALSE);
    }

    // Puts a finished value into the enclosing container.
    void attach(Value value) {
        // onEnd has popped the value's own frame by now, so the top of the stack is its parent.
        if (stack.empty() || stack.back().element == "plist") {
            if (sawRoot) return fail("<plist> holds more than one value");
            sawRoot = true;
            root = std::move(value);
            return;
        }
        Frame& parent = stack.back();
        if (parent.element == "array") {
            parent.value.push(std::move(value));
        } else if (parent.element == "dict") {
            if (!parent.hasKey) return fail("value without a <key> in <dict>");
            parent.value.set(std::move(parent.key), std::move(value));
            // Moving from the key leaves its content unspecified, so it is cleared before the next
            // pair.
            parent.key.clear();
            parent.hasKey = false;
        } else {
            fail("<" + parent.element + "> cannot hold elements");
        }
    }
};

bool isScalar(std::string_view name) {
    return name == "key" || name == "string" || name == "integer" || name == "real" || name == "true" ||
           name == "false" || name == "date" || name == "data";
}

void onStart(void* userData, const XML_Char* name, const XML_Char**) {
    auto* builder = static_cast<PlistBuilder*>(userData);
    if (!builder->error.empty()) return;
    std::string element = name;
    // The plist element counts as a level: with a limit of 64, it and 63 elements nested inside it
    // may be open at once.
    if (builder->stack.size() >= kPlistMaxDepth) return builder->fail("elements nested too deeply");
    if (builder->stack.empty()) {
        if (element != "plist") return builder->fail("root element must be <plist>, not <" + element + ">");
        builder->sawPlist = true;
    } else {
        const std::string& parent = builder->stack.back().element;
        if (isScalar(parent)) return builder->fail("<" + parent + "> cannot hold <" + element + ">");
        if (element == "key" && parent != "dict") return builder->fail("<key> outside <dict>");
        // A second key in a row passes here; onEnd reports it when that key closes.
        if (element != "key" && parent == "dict" && !builder->stack.back().hasKey)
            return builder->fail("<" + element + "> without a <key> in <dict>");
        if (element != "dict" && element != "array" && !isScalar(element))
            return builder->fail("unknown element <" + element + ">");
    }
    Frame frame;
    frame.element = element;
    if (element == "dict") frame.value = Value::Map{};
    if (element == "array") frame.value = Value::List{};
    builder->stack.push_back(std::move(frame));
}

void onEnd(void* userData, const XML_Char*) {
    auto* builder = static_cast<PlistBuilder*>(userData);
    if (!builder->error.empty() || builder->stack.empty()) return;
    Frame frame = std::move(builder->stack.back());
    builder->stack.pop_back();
    const std::string& element = frame.element;
    if (element == "plist") return;
    if (element == "key") {
        // onStart lets a key through only inside a dict, so the stack cannot be empty here.
        Frame& dict = builder->stack.back();
        if (dict.hasKey) return builder->fail("two <key>s in a row in <dict>");
        dict.key = std::move(frame.text);
        dict.hasKey = true;
        return;
    }
    if (element == "dict" || element == "array") {
        if (element == "dict" && frame.hasKey) return builder->fail("<key> without a value in <dict>");
        return builder->attach(std::move(frame.value));
    }
    // The element name is the value; text between the tags is ignored.
    if (element == "true" || element == "false") return builder->attach(Value(element == "true"));
    if (element == "integer" || element == "real") {
        // from_chars neither skips white space nor takes a leading plus, so both are removed
        // first.
        std::string_view text = frame.text;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // `end` must reach the end of the text, so "12px" fails. isfinite turns away "inf" and
        // "nan", which from_chars would read.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
            return builder->fail("<" + element + "> \"" + frame.text + "\" is not a number");
        // Below 9e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15), so
        // the cast loses nothing. An integer element with "1.5" or "1e16" stays a double.
        if (element == "integer" && number == std::floor(number) && std::fabs(number) < 9e15)
            return builder->attach(Value(static_cast<long long>(number)));
        return builder->attach(Value(number));
    }
    builder->attach(Value(std::move(frame.text)));  // string, date, data
}

// Expat may split one run of text over several calls, so the pieces are appended. Text directly
// inside a container, such as indentation, is dropped.
void onText(void* userData, const XML_Char* text, int length) {
    auto* builder = static_cast<PlistBuilder*>(userData);
    if (!builder->error.empty() || builder->stack.empty()) return;
    Frame& frame = builder->stack.back();
    if (isScalar(frame.element)) frame.text.append(text, static_cast<std::size_t>(length));
}

// Refusing declarations keeps text from growing through entity expansion; the built-in entities,
// such as the one for an ampersand, need no declaration and still work.
void onEntityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<PlistBuilder*>(userData)->fail("entity declarations are not allowed");
}

}  // namespace

bool parsePlist(std::string_view bytes, Value& root, std::string& error) {
    if (bytes.substr(0, 8) == "bplist00") {
        error = "binary property lists are not supported; save it as XML";
        return false;
    }
    // XML_Parse takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    PlistBuilder builder;
    // The encoding named here overrides the one the document declares.
    builder.parser = XML_ParserCreate("UTF-8");
    if (!builder.parser) {
        error = "out of memory";
        return false;
    }
    XML_SetUserData(builder.parser, &builder);
    XML_SetElementHandler(builder.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(builder.parser, onText);
    XML_SetEntityDeclHandler(builder.parser, onEntityDeclaration);
    XML_Status status = XML_Parse(builder.parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    // Read before the parser is freed, because both messages below need it.
    unsigned long line = XML_GetCurrentLineNumber(builder.parser);
    if (status != XML_STATUS_OK) {
        // After a stop by fail(), expat's own code would say just that parsing was aborted, so the
        // builder's message goes first.
        error = "line " + std::to_string(line) + ": " +
                (builder.error.empty() ? XML_ErrorString(XML_GetErrorCode(builder.parser)) : builder.error);
        XML_ParserFree(builder.parser);
        return false;
    }
    XML_ParserFree(builder.parser);
    // An empty plist element is well-formed XML and ends up here.
    if (!builder.sawRoot) {
        error = "line " + std::to_string(line) + ": <plist> holds no value";
        return false;
    }
    // `root` is written on success alone; a failed parse leaves the caller's value as it was.
    root = std::move(builder.root);
    return true;
}

}  // namespace eng
