/*
 * Each start step passes its own app identifier to the same initialize call.
 */
#include "shell/ads_startup.hpp"

#include "platform/ads.hpp"

namespace shell {

void Appid::start() { ctx().ads().initialize(ctx().settings().appId); }

void Ads::start() { ctx().ads().initialize(ctx().settings().secondAppId); }

}  // namespace shell
