#pragma once

#include "integration/toollinks.h"

namespace kx {

class Session;
struct ProductNodeData;

// The address parts of the session's language and the article a tool command refers to; the
// window adds the state of its buttons. Shared with kestrix-cli so that both build one address.
ToolLinkInput toolLinkInput(Session& session, const ProductNodeData* row);

} // namespace kx
