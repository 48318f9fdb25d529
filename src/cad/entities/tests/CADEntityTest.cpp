#include "FakeDocument.h"

#include <gtest/gtest.h>
