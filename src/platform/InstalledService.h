#pragma once
// A process-wide service that tests may replace: the installed one, else a default made on first use.
#include <memory>
#include <mutex>

namespace platform {

template <typename Service> class InstalledService {
public:
    // The installed service; with none installed, makeDefault() is installed first.
    template <typename MakeDefault> Service& get(MakeDefault makeDefault) {
        std::lock_guard lock(FMutex);
        if (!FService) FService = makeDefault();
        return *FService;
    }
    // Replaces the service; null brings the default back at the next get().
    void install(std::unique_ptr<Service> service) {
        std::lock_guard lock(FMutex);
        FService = std::move(service);
    }

private:
    std::mutex FMutex;
    std::unique_ptr<Service> FService;
};

} // namespace platform
