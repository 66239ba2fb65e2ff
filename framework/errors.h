#pragma once
// The framework's exception classes besides the conversion error (exception.h).
#include <string>

#include "framework/exception.h"
#include "framework/layout_document.h"

namespace dz::fw {

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A component used wrongly: a bad or duplicate name, a parent it cannot have.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// An operation the object's state does not allow (a control without a parent asked for its window).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// A property name that does not exist, a value that does not fit a property, or a property
// used in a way its kind does not allow.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// A stored layout that cannot be read. The message names the file, the line and column, the
// object and the property: "main.layout:12:5: object btn_sure (TButton): property 'Widht':
// unknown property".
class ELayoutError : public Exception {
 public:
  ELayoutError(std::string fileName, SourcePos pos, std::string detail)
      : Exception(Format(fileName, pos, detail)), fFileName(std::move(fileName)), fPos(pos), fDetail(std::move(detail)) {}

  const std::string& FileName() const { return fFileName; }
  SourcePos Pos() const { return fPos; }
  // The message without the file and position.
  const std::string& Detail() const { return fDetail; }

 private:
  static std::string Format(const std::string& fileName, SourcePos pos, const std::string& detail) {
    std::string where = fileName.empty() ? std::string("layout") : fileName;
    if (pos.line > 0) {
      where += ':';
      where += std::to_string(pos.line);
      where += ':';
      where += std::to_string(pos.column);
    }
    where += ": ";
    where += detail;
    return where;
  }

  std::string fFileName;
  SourcePos fPos;
  std::string fDetail;
};

}  // namespace dz::fw
