#pragma once

// What game code may ask of the running application.
class Application {
public:
    // Ends the main loop after the current frame.
    static void Quit(int exitCode = 0);
    static bool isHeadless();
    // A phone build (touch screen, one full-screen display); false on the desktop.
    static bool isMobilePlatform();
};
