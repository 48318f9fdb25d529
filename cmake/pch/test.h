// Precompiled for test programs, on top of their Qt level.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
