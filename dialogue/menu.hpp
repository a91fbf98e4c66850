// The session's header under the name web/page.cpp still includes; it goes
// once the page includes dialogue/session.hpp.
#pragma once

#include "dialogue/session.hpp"
