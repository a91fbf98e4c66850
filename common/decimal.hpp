// The conversions' header under the name web/page.cpp still includes; it
// goes once the page includes read_decimal.hpp and binary64.hpp.
#pragma once

#include "common/binary64.hpp"
#include "common/print_decimal.hpp"
#include "common/read_decimal.hpp"
