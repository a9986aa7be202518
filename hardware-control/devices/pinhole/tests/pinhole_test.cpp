int pinholePlaceholder;
