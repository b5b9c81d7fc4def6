#pragma once

// The version check against the server-list file. Until it is built this is a seam.
void detection();
