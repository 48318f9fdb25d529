// Precompiled for the C sources of targets that share a precompiled header: nothing.
#pragma once
