// Our own thin layers over the mobile-ads SDK, the second ad network and the
// analytics SDK, shaped as the app calls them. The recording implementations
// write every call to the debug log; the phone build puts the real SDKs behind
// the same interfaces.
#pragma once

#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class DebugLog;

struct AdRequest {
    std::vector<std::string> testDevices;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& addTestDevice(std::string_view id) {
        request_.testDevices.emplace_back(id);
        return *this;
    }
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

enum class AdSize { banner };
enum class AdPosition { topRight };

class MobileAds {
public:
    using Handle = int;
    virtual ~MobileAds() = default;
    virtual void initialize(std::string_view appId) = 0;
    virtual Handle createBanner(std::string_view adUnit, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(Handle banner, const AdRequest& request) = 0;
    virtual void hideBanner(Handle banner) = 0;
    virtual Handle createInterstitial(std::string_view adUnit) = 0;
    virtual void loadInterstitial(Handle interstitial, const AdRequest& request) = 0;
};

class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual bool isReady() = 0;  // an ad of the default placement
    virtual void show() = 0;
};

// The analytics SDK's dependency status; 0 means available.
enum class DependencyStatus {
    available = 0,
    unavailableDisabled,
    unavailableInvalid,
    unavailableMissingDependency,
    unavailablePermission,
    unavailableUpdating,
    unavailableUpdaterequired,
    unavailableOther,
};
std::string_view statusName(DependencyStatus status);
DependencyStatus statusFromName(std::string_view name);  // unavailableOther when unknown

class Analytics {
public:
    virtual ~Analytics() = default;
    // Completes on a worker thread, never on the caller's.
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void defaultInstance() = 0;
};

// Identifiers and the recorders' behaviour, read from the data directory's
// platform.ini; the identifiers are stand-ins of the SDK's form until the
// publisher's own are set there.
struct PlatformSettings {
    std::string appId = "ca-app-pub-0000000000000000~0000000000";
    std::string secondAppId = "ca-app-pub-0000000000000001~0000000000";
    std::string bannerUnit = "ca-app-pub-0000000000000000/0000000000";
    std::string interstitialUnit = "ca-app-pub-0000000000000000/0000000001";
    std::string testDevice = "00000000000000000000000000000000";
    bool secondNetworkReady = false;
    DependencyStatus analyticsStatus = DependencyStatus::available;
    double analyticsDelaySeconds = 0;  // from 0 to kMaxAnalyticsDelay
    static constexpr double kMaxAnalyticsDelay = 3600;

    // Unknown keys and bad values are logged with the file and line and passed over.
    static PlatformSettings load(const std::string& path, DebugLog& log);
};

class RecordingMobileAds : public MobileAds {
public:
    explicit RecordingMobileAds(DebugLog& log) : log_(log) {}
    void initialize(std::string_view appId) override;
    Handle createBanner(std::string_view adUnit, AdSize size, AdPosition position) override;
    void loadBanner(Handle banner, const AdRequest& request) override;
    void hideBanner(Handle banner) override;
    Handle createInterstitial(std::string_view adUnit) override;
    void loadInterstitial(Handle interstitial, const AdRequest& request) override;

    // Banners created and not hidden; what a screen would show.
    const std::vector<Handle>& visibleBanners() const { return visible_; }

private:
    DebugLog& log_;
    Handle next_ = 1;
    std::vector<Handle> visible_;
};

class RecordingSecondNetwork : public SecondAdNetwork {
public:
    RecordingSecondNetwork(DebugLog& log, bool ready) : log_(log), ready_(ready) {}
    bool isReady() override { return ready_; }
    void show() override;
    void setReady(bool ready) { ready_ = ready; }
    int shown() const { return shown_; }

private:
    DebugLog& log_;
    bool ready_;
    int shown_ = 0;
};

// Each check completes on a worker after the delay. A check still waiting when
// the analytics end (the app quits) is cut short without completing, so the
// delay never keeps the process alive.
class RecordingAnalytics : public Analytics {
public:
    RecordingAnalytics(DebugLog& log, DependencyStatus status, double delaySeconds)
        : log_(log), status_(status), delay_(delaySeconds) {}
    ~RecordingAnalytics() override;
    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void setCollectionEnabled(bool enabled) override;
    void defaultInstance() override;
    // For the driver and tests: waits until every check has completed, or for
    // at most maxSeconds; returns how many are still pending.
    size_t waitForChecks(double maxSeconds = std::numeric_limits<double>::infinity());

private:
    DebugLog& log_;
    DependencyStatus status_;
    double delay_;
    std::mutex mutex_;
    std::condition_variable ending_;
    std::condition_variable settled_;  // a check completed or was cut short
    bool ended_ = false;
    size_t pending_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace platform
