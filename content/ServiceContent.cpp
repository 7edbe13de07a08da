/*
 * Turns the content folder compiled into the build into a file address, without a trailing slash.
 */
#include "content/ServiceContent.h"

std::string ServiceContent::BuiltInServerBase() { return std::string("file://") + RR_CONTENT_DIR + "/server"; }
