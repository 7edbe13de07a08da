#pragma once
#include <iosfwd>

class Engine;

// --dump-services: boots through the boot scene on the real clock until both configuration
// sequences have ended, the boot has made its decision and the reminders' posts have ended (at
// most kMaxSeconds), then prints the
// effective advert configuration, the session count, when the menu was opened, what became of
// each picture and the reminder notifications pending or posted, as JSON.
class ServicesDump {
public:
    static constexpr double kMaxSeconds = 15;
    static int Run(Engine& engine, std::ostream& out);
};
