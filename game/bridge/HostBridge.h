// One-way named messages to the host application.
//
// A message is one JSON object: "calling_method_name" = the name and, unless
// the params are null, "calling_method_params" = the params (maps become
// objects, lists arrays; bools, integers, doubles and texts as themselves;
// anything else, and text that is not UTF-8, is dropped). The text is
// compact with every non-ASCII character escaped.
#pragma once

#include <string>

#include "engine/core/Value.h"

class HostTransport;

// The transport messages go to (none: messages are dropped). Not owned.
void setHostTransport(HostTransport* transport);
HostTransport* hostTransport();

// The JSON text of a message, exactly as the host receives it.
std::string hostMessageJson(const std::string& name, const eng::Value& params);

// Sends a message; an empty name sends nothing. No reply is awaited.
void sendMessageWithParams(const std::string& name, const eng::Value& params);

// The params every message of the game carries.
eng::Value defaultHostParams();

