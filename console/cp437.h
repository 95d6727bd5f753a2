// Code page 437 lives in text/, below every layer; this name stays for the importer.
#pragma once

#include "text/cp437.h"
