/*
 * Keeps one process-wide factory in a function-local static, built on first use, which installing
 * and creating an overview share.
 */
#include "result/ResultOverview.h"

namespace result {

namespace {
ResultOverviewFactory& factory() {
    static ResultOverviewFactory instance;
    return instance;
}
} // namespace

void SetResultOverviewFactory(ResultOverviewFactory aFactory) {
    factory() = std::move(aFactory);
}

std::unique_ptr<IResultOverview> CreateResultOverview() {
    return factory() ? factory()() : nullptr;
}

} // namespace result
