#pragma once
// The one place that registers every entity class: the factory's creators of their kinds and, for the
// classes that take part, their intersection-table class records.

// Calls each entity class's RegisterEntityKind once per process; later calls do nothing. Safe to call
// from several threads.
void RegisterEntityKinds();
