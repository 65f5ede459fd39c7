/*
 * Hands the whole document to expat in one call and builds the tree from its callbacks. parseXml
 * keeps a Builder on its own stack and passes it as user data: onStart adds an element and pushes
 * it, onText appends to the innermost open one, onEnd pops it. The first refusal stays in
 * Builder::error and stops the parser, so XML_Parse fails and parseXml reports that text, or
 * expat's own when there is none.
 */
#include "engine/tilemap/XmlTree.h"

#include <expat.h>

#include <climits>

namespace eng {

const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return &value;
    return nullptr;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const auto& element : children)
        if (element->name == childName) return element.get();
    return nullptr;
}

namespace {

struct Builder {
    XML_Parser parser = nullptr;
    std::unique_ptr<XmlElement> root;
    // The open elements, root first. The pointers do not own; they stay valid while a children
    // vector grows because each element has its own heap block.
    std::vector<XmlElement*> stack;
    std::size_t elementCount = 0;
    std::string error;

    void fail(std::string what) {
        if (error.empty()) error = std::move(what);
        XML_StopParser(parser, XML_FALSE);
    }
};

void onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto* builder = static_cast<Builder*>(userData);
    if (!builder->error.empty()) return;
    // The root arrives with an empty stack, so 64 nested levels pass and the 65th is refused.
    if (builder->stack.size() >= kXmlMaxDepth) return builder->fail("elements nested too deeply");
    if (++builder->elementCount > kXmlMaxElements) return builder->fail("too many elements");
    auto element = std::make_unique<XmlElement>();
    element->name = name;
    element->line = XML_GetCurrentLineNumber(builder->parser);
    // expat passes names and values in turn, ended by a null: x="1" y="2" arrives as x, 1, y, 2,
    // null.
    for (const XML_Char** a = attributes; a[0]; a += 2) element->attributes.emplace_back(a[0], a[1]);
    XmlElement* raw = element.get();
    if (builder->stack.empty()) {
        builder->root = std::move(element);
    } else {
        builder->stack.back()->children.push_back(std::move(element));
    }
    builder->stack.push_back(raw);
}

void onEnd(void* userData, const XML_Char*) {
    auto* builder = static_cast<Builder*>(userData);
    // expat can still report the end of an empty element whose start stopped the parser. That
    // element was never pushed, so popping here would drop its parent.
    if (builder->error.empty() && !builder->stack.empty()) builder->stack.pop_back();
}

void onText(void* userData, const XML_Char* text, int length) {
    auto* builder = static_cast<Builder*>(userData);
    // expat may deliver one run of text in several pieces, hence the append. Text on both sides of
    // a child is joined.
    if (!builder->stack.empty()) builder->stack.back()->text.append(text, static_cast<std::size_t>(length));
}

void onEntityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<Builder*>(userData)->fail("entity declarations are not allowed");
}

}  // namespace

std::unique_ptr<XmlElement> parseXml(std::string_view bytes, std::string& error) {
    // XML_Parse takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return nullptr;
    }
    Builder builder;
    builder.parser = XML_ParserCreate("UTF-8");
    if (!builder.parser) {
        error = "out of memory";
        return nullptr;
    }
    XML_SetUserData(builder.parser, &builder);
    XML_SetElementHandler(builder.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(builder.parser, onText);
    XML_SetEntityDeclHandler(builder.parser, onEntityDeclaration);
    XML_Status status = XML_Parse(builder.parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    if (status != XML_STATUS_OK) {
        // The line number lives in the parser and must be read before XML_ParserFree.
        unsigned long line = XML_GetCurrentLineNumber(builder.parser);
        std::string what = builder.error.empty() ? XML_ErrorString(XML_GetErrorCode(builder.parser)) : builder.error;
        error = "line " + std::to_string(line) + ": " + what;
        XML_ParserFree(builder.parser);
        return nullptr;
    }
    XML_ParserFree(builder.parser);
    if (!builder.root) {
        error = "line 1: no root element";
        return nullptr;
    }
    return std::move(builder.root);
}

}  // namespace eng
