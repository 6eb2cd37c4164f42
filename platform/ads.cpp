/*
 * Reads platform settings from a text file and stands in for the ad and analytics SDKs by writing
 * their calls to the debug log. The ad recorders work on the caller's thread and keep little more
 * than a handle counter and the banners on show. Analytics checks run on threads of their own: a
 * worker sleeps for the configured delay, then calls back. One mutex guards the end flag and the
 * pending count, and the destructor wakes the sleepers and joins them, so no worker outlives the
 * object.
 */
#include "platform/ads.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/debug_log.hpp"

namespace platform {

namespace {

constexpr std::pair<DependencyStatus, std::string_view> kStatusNames[] = {
    {DependencyStatus::available, "Available"},
    {DependencyStatus::unavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::unavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::unavailableMissingDependency, "UnavailableMissingDependency"},
    {DependencyStatus::unavailablePermission, "UnavailablePermission"},
    {DependencyStatus::unavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::unavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::unavailableOther, "UnavailableOther"},
};

// Also strips the carriage return that a file with Windows line ends can leave after getline. A
// line of blanks alone becomes empty.
std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// A number of seconds from 0 to the most allowed, written out in full ("2.5", "3600").
std::optional<double> delaySeconds(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    // The whole text must be used up, so "2.5s" fails on the s. from_chars also reads "inf" and
    // "nan", which the finite check turns away; 3600 itself is allowed.
    if (ec != std::errc{} || stop != end || !std::isfinite(v) || v < 0 || v > PlatformSettings::kMaxAnalyticsDelay)
        return std::nullopt;
    return v;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
    return out;
}

}  // namespace

std::string_view statusName(DependencyStatus status) {
    for (auto [s, name] : kStatusNames)
        if (s == status) return name;
    return "UnavailableOther";
}

DependencyStatus statusFromName(std::string_view name) {
    for (auto [s, n] : kStatusNames)
        if (n == name) return s;
    return DependencyStatus::unavailableOther;
}

PlatformSettings PlatformSettings::load(const std::string& path, DebugLog& log) {
    PlatformSettings s;
    std::ifstream in(path);
    if (!in) return s;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // The first equals sign splits the line, so later ones stay in the value. A # after a
        // value is part of that value, not a comment.
        auto eq = line.find('=');
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            log.write("platform settings: " + where + "expected key = value");
            continue;
        }
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "app_id") s.appId = value;
        else if (key == "second_app_id") s.secondAppId = value;
        else if (key == "banner_unit") s.bannerUnit = value;
        else if (key == "interstitial_unit") s.interstitialUnit = value;
        else if (key == "test_device") s.testDevice = value;
        else if (key == "second_network_ready") {
            if (value == "1" || value == "true") s.secondNetworkReady = true;
            else if (value == "0" || value == "false") s.secondNetworkReady = false;
            else log.write("platform settings: " + where + "second_network_ready must be 0 or 1, not \"" + value + "\"");
        } else if (key == "analytics_status") {
            // An unknown spelling also gives unavailableOther, so the status is turned back into
            // its name and compared: "Foo" comes back as "UnavailableOther" and is logged, while
            // "UnavailableOther" itself matches.
            s.analyticsStatus = statusFromName(value);
            if (statusName(s.analyticsStatus) != value)
                log.write("platform settings: " + where + "unknown analytics status \"" + value + "\"");
        } else if (key == "analytics_delay") {
            if (auto seconds = delaySeconds(value))
                s.analyticsDelaySeconds = *seconds;
            else
                log.write("platform settings: " + where + "analytics_delay must be a number of seconds from 0 to " +
                          std::to_string(static_cast<int>(kMaxAnalyticsDelay)) + ", not \"" + value + "\"");
        } else {
            log.write("platform settings: " + where + "unknown key \"" + key + "\"");
        }
    }
    return s;
}

void RecordingMobileAds::initialize(std::string_view appId) { log_.write("ads: initialize " + std::string(appId)); }

MobileAds::Handle RecordingMobileAds::createBanner(std::string_view adUnit, AdSize, AdPosition) {
    // Banners and interstitials share one counter, so a handle names one ad whatever its kind: a
    // banner made first gets 1, an interstitial after it 2.
    Handle h = next_++;
    log_.write("ads: banner " + std::to_string(h) + " created for " + std::string(adUnit) + " top right");
    return h;
}

void RecordingMobileAds::loadBanner(Handle banner, const AdRequest& request) {
    log_.write("ads: banner " + std::to_string(banner) + " load, test devices " + joined(request.testDevices));
    visible_.push_back(banner);
}

void RecordingMobileAds::hideBanner(Handle banner) {
    log_.write("ads: banner " + std::to_string(banner) + " hidden");
    std::erase(visible_, banner);
}

MobileAds::Handle RecordingMobileAds::createInterstitial(std::string_view adUnit) {
    Handle h = next_++;
    log_.write("ads: interstitial " + std::to_string(h) + " created for " + std::string(adUnit));
    return h;
}

void RecordingMobileAds::loadInterstitial(Handle interstitial, const AdRequest& request) {
    log_.write("ads: interstitial " + std::to_string(interstitial) + " load, test devices " + joined(request.testDevices));
}

void RecordingSecondNetwork::show() {
    ++shown_;
    log_.write("second network: show");
}

RecordingAnalytics::~RecordingAnalytics() {
    {
        // The flag is set under the lock so that a worker between testing it and falling asleep
        // can't miss the notification. The block then frees the mutex, which waitForChecks takes
        // again.
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    // Workers use this object's mutex and condition variables until they end, so they must be
    // joined before the members go.
    waitForChecks();
}

void RecordingAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
    log_.write("analytics: check dependencies");
    {
        std::lock_guard lock(mutex_);
        // Counted before the thread exists, so a waitForChecks right after this call can't see
        // zero and return early.
        ++pending_;
    }
    // Status and delay are copied into the worker. workers_ itself isn't under the mutex, so this
    // method and waitForChecks belong on one thread.
    workers_.emplace_back([this, status = status_, delay = delay_, done = std::move(done)] {
        bool cutShort = false;
        {
            std::unique_lock lock(mutex_);
            cutShort = ending_.wait_for(lock, std::chrono::duration<double>(delay), [this] { return ended_; });
        }
        // Called without the lock, so a slow callback doesn't hold up other checks. The count
        // drops after it returns, so zero pending means the callbacks are done.
        if (!cutShort) done(status);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        settled_.notify_all();
    });
}

void RecordingAnalytics::setCollectionEnabled(bool enabled) {
    log_.write(std::string("analytics: collection ") + (enabled ? "enabled" : "disabled"));
}

void RecordingAnalytics::defaultInstance() { log_.write("analytics: default instance"); }

size_t RecordingAnalytics::waitForChecks(double maxSeconds) {
    {
        std::unique_lock lock(mutex_);
        const auto settled = [this] { return pending_ == 0; };
        // Infinity gets an untimed wait, as it can't be converted to clock ticks. A negative limit
        // becomes 0 and just polls: with two checks still asleep the answer is 2 at once, and
        // their threads stay listed for a later call.
        if (std::isinf(maxSeconds))
            settled_.wait(lock, settled);
        else if (!settled_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)), settled))
            return pending_;
    }
    // A worker still notifies after lowering the count, so zero pending doesn't mean its thread
    // has ended. Clearing a thread that is still joinable would terminate the program.
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
    return 0;
}

}  // namespace platform
