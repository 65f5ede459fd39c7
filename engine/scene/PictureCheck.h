// The check a file's reference to a picture passes: the picture lies in the
// asset root (the readers already refuse paths leaving it), exists, decodes,
// and is large enough for every rectangle the file cuts from it.
#pragma once

#include <string>

namespace eng {

// `referrer` names the referring file and line ("map.tmx: line 4"); errors
// read "REFERRER: picture P does not exist / does not decode: why / is W x H
// px, smaller than the W' x H' px its rectangles need".
bool checkPicture(const std::string& picturePath, int needWidth, int needHeight, const std::string& referrer,
                  std::string& error);

}  // namespace eng
