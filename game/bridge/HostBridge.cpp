/*
 * Builds a message as a jansson object, prints it to text and hands that to the one global
 * transport. toJson converts the params recursively and returns nullptr for what it can't
 * represent, which callers skip. Without a transport, messages are dropped before any JSON is
 * built.
 */
#include "game/bridge/HostBridge.h"

#include <jansson.h>

#include <cstdlib>

#include "game/bridge/HostTransport.h"

namespace {

HostTransport* gTransport = nullptr;

// A new jansson value for v, or nullptr for the kinds a message drops.
json_t* toJson(const eng::Value& v) {
    using Type = eng::Value::Type;
    switch (v.type()) {
        case Type::Bool: return json_boolean(v.asBool());
        case Type::Int: return json_integer(v.asInt64());
        // json_real returns nullptr for NaN and infinities, so these are dropped too.
        case Type::Double: return json_real(v.asDouble());
        case Type::String: return json_string(v.asString().c_str());  // nullptr unless UTF-8
        case Type::List: {
            json_t* array = json_array();
            for (const eng::Value& item : v.asList()) {
                // The _new call takes over the reference, so j needs no decref. A dropped item
                // leaves no gap: later ones move down an index.
                if (json_t* j = toJson(item)) json_array_append_new(array, j);
            }
            return array;
        }
        case Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, item] : v.asMap()) {
                if (json_t* j = toJson(item)) json_object_set_new(object, key.c_str(), j);
            }
            return object;
        }
        case Type::Null: break;
    }
    return nullptr;
}

}  // namespace

void setHostTransport(HostTransport* transport) { gTransport = transport; }
HostTransport* hostTransport() { return gTransport; }

std::string hostMessageJson(const std::string& name, const eng::Value& params) {
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name", json_string(name.c_str()));
    if (!params.isNull()) {
        if (json_t* j = toJson(params)) json_object_set_new(message, "calling_method_params", j);
    }
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    // Releases the params as well, since the message owns them.
    json_decref(message);
    std::string result = text ? text : "";
    // json_dumps allocates the text, and it is the caller's to free.
    std::free(text);
    return result;
}

void sendMessageWithParams(const std::string& name, const eng::Value& params) {
    if (name.empty() || !gTransport) return;
    gTransport->deliver(hostMessageJson(name, params));
}

eng::Value defaultHostParams() {
    return eng::Value::Map{{"test_message", "Hello from your game!"}};
}

